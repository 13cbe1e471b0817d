#pragma once

#include "analysis/EvaluationStatistics.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <optional>

class CFiguresTable;
class CItemChart;
class CResultChart;
class CSeriesTab;
class QChartView;
class QScrollArea;
class QSplitter;

// The window "Auswertung": which entries to look at (Veranstaltung, Anlage and Disziplin as search
// patterns, a range of days, the position), which of the Disziplinen found there to evaluate (by default
// the one with the most entries, since results of different Disziplinen do not compare), and what they
// show: the figures as a table, the results
// over time and the mean result per condition and equipment as charts, and what their series and shots
// tell. It is not modal, so the index stays usable beside it; it reopens where it was left.
class CEvaluationWnd : public QDialog
{
    Q_OBJECT

public:
    // The number of its help page.
    static constexpr int IDD = 160;
    // The section its place is kept under.
    static constexpr const char* kPlacementSection = "AuswertungWnd";

    enum Tab { VerlaufTab, BedingungenTab, SerienTab };

    explicit CEvaluationWnd(QWidget* parent = nullptr);
    ~CEvaluationWnd() override;

    // Takes the texts of the index's search mask as the filters and shows their figures.
    void SetSearch(const QString& strVeranstaltung, const QString& strAnlage, const QString& strDisziplin,
                   const QString& strDatum);

    // "Aktualisieren": reads the entries the filters select and shows their figures and charts. An
    // unreadable range of days is refused with a message and leaves everything as it was. The series
    // and shots are read when their tab is in front, now or once it comes to the front.
    void OnRefresh();
    // A line of "Auswerten für": shows that Disziplin's figures, or with "Alle Disziplinen" each apart.
    void OnDisziplinChosen(int nIndex);
    // "Diagramm speichern…": asks for a file and writes the chart of the current tab to it.
    void OnSaveChart();
    // Writes the chart of the current tab (on "Serien und Treffer" the whole tab) as PDF for a name
    // ending in ".pdf", as PNG otherwise. False, after a message, when the file cannot be written.
    bool SaveChart(const QString& path);
    // "Schießnachweis…": opens the proof of regular training over the whole log book.
    void OnProof();

    QLineEdit& Veranstaltung() { return m_veranstaltung; }
    QLineEdit& Anlage() { return m_anlage; }
    QLineEdit& Disziplin() { return m_disziplin; }
    QLineEdit& Datum() { return m_datum; }
    QComboBox& Stellung() { return m_stellung; }
    QComboBox& Auswerten() { return m_auswerten; }
    QPushButton& RefreshButton() { return m_refresh; }
    QPushButton& SaveButton() { return m_save; }
    QPushButton& ProofButton() { return m_proof; }
    QPushButton& CloseButton() { return m_close; }
    QTabWidget& Tabs() { return m_tabs; }
    CFiguresTable& Figures() { return *m_pFigures; }
    CResultChart& TimeChart() { return *m_pTimeChart; }
    CItemChart& ItemChart() { return *m_pItemChart; }
    QChartView& TimeView() { return *m_pTimeView; }
    QChartView& ItemView() { return *m_pItemView; }
    CSeriesTab& SeriesTab() { return *m_pSeriesTab; }

    // The position chosen in "Stellung".
    CEvaluationStatistics::Position Position() const;
    // The Disziplin chosen in "Auswerten für"; empty for "Alle Disziplinen".
    std::optional<QString> ChosenDisziplin() const;
    // What the charts show, as their titles and the names of saved files say it: the Disziplin and the
    // period of the dated entries.
    const QString& Subject() const { return m_strSubject; }

protected:
    void done(int result) override;
    // A new palette redraws the charts in its light or dark look.
    void changeEvent(QEvent* event) override;
    // F1 opens the window's help page, whichever of its controls has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(const CEvaluationStatistics::SResult& result, CEvaluationStatistics::Position position);
    // Lists the Disziplinen of result with their numbers of entries, keeping the one chosen if it is
    // still there, else choosing the one with the most entries.
    // Gives the table the height of its rows, up to a quarter of the splitter, until the user moves it.
    void FitFigures();
    void FillDisziplinen(const CEvaluationStatistics::SResult& result);
    // Shows the chosen Disziplin of the last selection from what was read; pAll, when given, is the
    // result over every one of them.
    void ShowChosen(const CEvaluationStatistics::SResult* pAll = nullptr);
    QChartView& CurrentView();
    // Reads the series and shots of the last selection for their tab, gathering the shots of nTarget
    // (0: the most frequent kind).
    void RefreshSeries(long nTarget);
    void OnTabChanged(int nIndex);

    QLineEdit m_veranstaltung;
    QLineEdit m_anlage;
    QLineEdit m_disziplin;
    QLineEdit m_datum;
    QComboBox m_stellung;
    QComboBox m_auswerten;
    QPushButton m_refresh;
    QPushButton m_save;
    QPushButton m_proof;
    QPushButton m_close;
    QTabWidget m_tabs;
    CFiguresTable* m_pFigures = nullptr;
    QSplitter* m_pSplitter = nullptr;
    bool m_bSplitterMoved = false; // the user set the table's height
    CResultChart* m_pTimeChart = nullptr;
    CItemChart* m_pItemChart = nullptr;
    QChartView* m_pTimeView = nullptr;
    QChartView* m_pItemView = nullptr;
    QScrollArea* m_pItemScroll = nullptr;
    CSeriesTab* m_pSeriesTab = nullptr;
    // The selection the figures show, for the series and shots read later.
    CEntryRowReader::SFilter m_filter;
    CEvaluationStatistics::Position m_position = CEvaluationStatistics::AlleStellungen;
    // What the last selection read, so that choosing another Disziplin reads nothing again.
    std::optional<CEvaluationStatistics> m_statistics;
    bool m_bSeriesStale = true;
    // Until the user picks a line of "Auswerten für", each refresh opens on the largest Disziplin.
    bool m_bDisziplinPicked = false;
    QString m_strSubject;
};
