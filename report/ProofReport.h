#pragma once

#include "analysis/TrainingProof.h"

#include <QString>
#include <QStringList>

class QPagedPaintDevice;

// The proof of training on paper, as the weapons authority reads it: who, which club, which rule,
// kind of weapon, period and way of counting; one row per training that counts, with its weapon and
// calibre, with an empty column where the range officer signs; the trainings per month or quarter,
// the verdict and the club's confirmation, kept on one page; and the rules at the foot. Every page
// names the shooter and the period. The dialog and the command line print this same layout.
class CProofReport
{
public:
    // The whole proof as rich text, for A4 across or a body dBodyWidth points wide.
    QString Html() const;
    QString Html(double dBodyWidth) const;
    // The line at the top of every page: whose proof, which period.
    QString RunningHeader() const;
    // The proof lies across the page: its list has ten columns and one of them is for signatures.
    static void SetupPage(QPagedPaintDevice* pDevice);
    // Lays the proof out on the device's pages and paints it; returns the number of pages.
    int Print(QPagedPaintDevice* pDevice) const;
    // Writes the proof as a PDF file, under a temporary name until it is complete. False with a German
    // sentence in error when the file cannot be written.
    bool WritePdf(const QString& path, QString& error) const;

    QString m_strName;
    QString m_strVerein;
    QString m_strMitgliedsnummer;
    CTrainingProof::SResult m_result;
};
