#include "output/csv_trial.h"

#include "output/csv_field.h"
#include "platform/text.h"

namespace tovmira::csv {

namespace {

template <typename Fields>
QString Record(const QString& label, const Fields& f) {
    QString record;
    AppendField(record, label);
    for (const QString* figure : {&f.opening, &f.debit, &f.credit, &f.balance}) {
        record += u',';
        AppendField(record, *figure);
    }
    return record;
}

class TrialWriter {
public:
    explicit TrialWriter(const AccountChart& chart) : chart_(chart) {}

    void Slots(int first, int last) {
        for (int slot = first; slot <= last; ++slot) {
            const AccountSlot& s = chart_.accounts[slot];
            if (!s.visible) continue;
            // The panel numbers every listed slot by its index.
            QString label = QString::number(slot).rightJustified(2, u'0');
            const QString name = Trim(s.name);
            label += name.isEmpty() ? QStringLiteral(" -") : name;
            records_.append(Record(label, s));
        }
    }
    void Groups(std::initializer_list<int> lines) {
        for (int line : lines) {
            const GroupLine& g = chart_.groups[line];
            if (g.visible) records_.append(Record(Trim(g.caption), g));
        }
    }
    QStringList Take() { return std::move(records_); }

private:
    const AccountChart& chart_;
    QStringList records_;
};

}  // namespace

QString TrialHeader() {
    return QStringLiteral("勘定科目,前期繰越,借方金額,貸方金額,当期残高");
}

QStringList TrialRecords(const AccountChart& chart) {
    TrialWriter out(chart);
    out.Slots(0, 19);
    out.Groups({0});
    out.Slots(20, 39);
    out.Groups({11});
    out.Slots(85, 85);
    out.Groups({1});
    out.Slots(40, 49);
    out.Groups({2});
    out.Slots(50, 59);
    out.Groups({3, 5});
    out.Slots(60, 79);
    out.Groups({4, 6});
    out.Slots(80, 81);
    out.Groups({7});
    out.Slots(82, 83);
    out.Groups({8});
    out.Slots(84, 84);
    out.Groups({9, 10, 12});
    return out.Take();
}

}  // namespace tovmira::csv
