#pragma once

#include <QString>

namespace tovmira {

// What an operation that can fail returns: whether it succeeded, and when it did
// not, why, in words for the user. Ignoring it is a compile-time warning: a
// failure must never pass for a success.
struct [[nodiscard]] Result {
    bool ok = false;
    QString error;

    static Result Success() { return {true, {}}; }
    static Result Failure(QString why) { return {false, std::move(why)}; }
};

}  // namespace tovmira
