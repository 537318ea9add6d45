#include "output/csv_field.h"

namespace tovmira::csv {

namespace {

bool NeedsQuotes(QStringView text) {
    for (QChar c : text)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return true;
    return false;
}

}  // namespace

void AppendField(QString& record, QStringView text) {
    if (!NeedsQuotes(text)) {
        record += text;
        return;
    }
    record += u'"';
    for (QChar c : text) {
        if (c == u'"') record += u'"';
        record += c;
    }
    record += u'"';
}

}  // namespace tovmira::csv
