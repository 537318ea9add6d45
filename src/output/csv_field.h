#pragma once

#include <QString>
#include <QStringView>

namespace tovmira::csv {

// Appends one field of a record. A text holding a comma, a double quote or a line
// break goes in double quotes with each of its double quotes doubled, so that it
// stays one field; every other text goes in as it is.
void AppendField(QString& record, QStringView text);

}  // namespace tovmira::csv
