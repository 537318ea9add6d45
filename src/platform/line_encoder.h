#pragma once

#include <QByteArray>
#include <QStringView>
#include <functional>

namespace tovmira {

// Encodes lines to CP932 with CR LF after each and hands them to a sink in pieces
// of about a megabyte, so that a big journal never needs a second whole copy in
// memory. Once the sink fails, nothing more is handed to it.
class LineEncoder {
public:
    using Sink = std::function<bool(const QByteArray& piece)>;

    explicit LineEncoder(Sink sink);

    void Line(QStringView text);
    // Hands over what is collected; false once the sink has failed.
    bool Flush();
    // Characters without a CP932 code so far: each was written as "？".
    qsizetype Replaced() const { return replaced_; }

private:
    static constexpr qsizetype kFlushSize = 1 << 20;
    Sink sink_;
    QByteArray buffer_;
    qsizetype replaced_ = 0;
    bool ok_ = true;
};

}  // namespace tovmira
