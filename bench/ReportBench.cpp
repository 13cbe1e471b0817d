// The proof of training with 1,000 trainings written as a PDF: the program's path, which measures every
// word of every cell to size the columns and fit the words, puts a header on every page and keeps the
// counts, verdict and confirmation on one page, against the same rich text made beforehand and laid
// out and painted once. The ratio is what measuring and keeping together add to the pages themselves.
#include "BenchRegistry.h"

#include "report/ProofReport.h"
#include "report/ReportDocument.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <functional>

namespace {

constexpr int kTrainings = 1000;

CProofReport Proof()
{
    CProofReport proof;
    proof.m_strName = QStringLiteral("Jörg Maßmann");
    proof.m_strVerein = QStringLiteral("SV Tell Überlingen");
    proof.m_result.rule = CTrainingProof::Besitz;
    proof.m_result.first = QDate(2022, 6, 1);
    proof.m_result.last = QDate(2024, 5, 31);
    proof.m_result.stichtag = QDate(2024, 6, 15);
    for (int i = 0; i < kTrainings; ++i) {
        CTrainingProof::STraining t;
        t.nID = i + 1;
        t.datum = QDate(2022, 6, 1).addDays(i % 730);
        t.strAnlage = QStringLiteral("Landesleistungszentrum Oberschleißheim %1").arg(i % 7);
        t.strVeranstaltung = QStringLiteral("Rundenwettkampf Kreisliga %1").arg(i % 11);
        t.strDisziplin = QStringLiteral("KK 3x20");
        t.strWaffe = QStringLiteral("Kleinkaliber standard");
        t.strKaliber = QStringLiteral(".22 lfB");
        t.nSchusszahl = 60;
        t.nErgebnis = 5600 + i % 300;
        proof.m_result.trainings.push_back(t);
    }
    proof.m_result.nTrainings = kTrainings;
    return proof;
}

// Times print writing landscape pages of a PDF into memory, as the proof prints, and counts them.
void TimePages(benchmark::State& state, const std::function<int(QPdfWriter*)>& print)
{
    int nPages = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        CProofReport::SetupPage(&writer);
        nPages = print(&writer);
    }
    state.counters["pages"] = nPages;
}

void ProofPdfProgram(benchmark::State& state)
{
    const CProofReport proof = Proof();
    TimePages(state, [&proof](QPdfWriter* writer) { return proof.Print(writer); });
}

// The same pages laid out once and painted: the program's own rich text, made before the clock
// runs, without the running header and without keeping the verdict's part together.
void ProofPdfFloor(benchmark::State& state)
{
    const CProofReport proof = Proof();
    const QString html = proof.Html(CReportDocument::BodyWidthLandscape());
    TimePages(state, [&html](QPdfWriter* writer) { return CReportDocument::Print(html, 9.0, writer); });
}

} // namespace

ZIELHEFT_COMPARISON(proof_pdf_1000, ProofPdfProgram, ProofPdfFloor);
