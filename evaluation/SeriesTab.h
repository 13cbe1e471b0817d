#pragma once

#include "analysis/ShotEvaluation.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QWidget>

class CGroupChart;
class CSeriesChart;
class CShotPicture;
class QChartView;

// The tab "Serien und Treffer" of the evaluation window: the mean per series, the best and the worst
// series with their day, the group and its mean point of impact over time, and all shots on the kind of
// target chosen in "Scheibe". A selection without series and shots shows one sentence instead.
class CSeriesTab : public QWidget
{
    Q_OBJECT

public:
    explicit CSeriesTab(QWidget* parent = nullptr);

    void SetResult(const CShotEvaluation::SResult& result);
    // The Disziplin and period the result is of, named above the charts so that a saved picture says it.
    void SetSubject(const QString& strSubject);

    // The target whose shots the user chose in "Scheibe"; 0 while the most frequent one is shown.
    long ChosenTarget() const { return m_nChosen; }

    QComboBox& Scheibe() { return m_scheibe; }
    QLabel& BestWorst() { return m_bestWorst; }
    QLabel& Caption() { return m_caption; }
    QLabel& Subject() { return m_subject; }
    QLabel& EmptyNote() { return m_empty; }
    CSeriesChart& SeriesChart() { return *m_pSeriesChart; }
    CGroupChart& GroupChart() { return *m_pGroupChart; }
    QChartView& SeriesView() { return *m_pSeriesView; }
    QChartView& GroupView() { return *m_pGroupView; }
    CShotPicture& Picture() { return *m_pPicture; }
    // Whether the sentence stands in place of the charts.
    bool ShowsEmptyNote() const { return m_pages.currentWidget() == &m_empty; }

    static QString EmptyText();

signals:
    // The user chose another kind of target in "Scheibe".
    void TargetChosen(long nScheibe);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnScheibe(int nIndex);

    QLabel m_subject;
    QStackedWidget m_pages;
    QLabel m_empty;
    QComboBox m_scheibe;
    QLabel m_bestWorst;
    QLabel m_caption;
    CSeriesChart* m_pSeriesChart = nullptr;
    CGroupChart* m_pGroupChart = nullptr;
    QChartView* m_pSeriesView = nullptr;
    QChartView* m_pGroupView = nullptr;
    CShotPicture* m_pPicture = nullptr;
    long m_nChosen = 0;
    // What is shown, to show it again in the colours of a new palette.
    CShotEvaluation::SResult m_result;
};
