#include "platform/line_encoder.h"

#include "platform/cp932.h"

namespace tovmira {

LineEncoder::LineEncoder(Sink sink) : sink_(std::move(sink)) {
    buffer_.reserve(kFlushSize + 4096);
}

void LineEncoder::Line(QStringView text) {
    replaced_ += EncodeCp932(text, buffer_);
    buffer_.append("\r\n", 2);
    if (buffer_.size() >= kFlushSize) Flush();
}

bool LineEncoder::Flush() {
    if (!buffer_.isEmpty() && ok_) ok_ = sink_(buffer_);
    // The room is kept for the next piece.
    buffer_.resize(0);
    return ok_;
}

}  // namespace tovmira
