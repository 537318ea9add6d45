#include "cli/cli.h"
#include "output/tax_figures.h"
#include "storage/accounting_file.h"

namespace tovmira::cli {

namespace {

int RunTax(const Invocation& invocation) {
    Books books;
    if (!LoadBooks(invocation, invocation.arguments[0], books)) return kExitUnreadable;
    Output out(invocation.cp932);
    out.Line(u"番号,名称,税率,金額");
    // The twelve figures only: the tool's output is a contract, and the figures of
    // the transitional deduction have a command of their own (tax-return).
    const TaxFigures figures = ComputeTaxFigures(books.journal, PeriodEnd(invocation, books));
    for (int i = 0; i < kTaxFigureCount; ++i) {
        const TaxFigure& figure = figures[i];
        out.Line(
            QStringLiteral("%1,%2,%3,%4")
                .arg(QString::number(figure.number), figure.name, figure.rate, figure.TotalText()));
    }
    return out.Finish() ? kExitOk : kExitUnreadable;
}

const CommandRegistration kRegistration({"tax", "FILE", 1, true, RunTax});

}  // namespace

}  // namespace tovmira::cli
