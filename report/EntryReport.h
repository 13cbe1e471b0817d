#pragma once

#include "logbook/TargetCatalog.h"
#include "logbook/WeaponCatalog.h"

#include <QHash>
#include <QImage>
#include <QString>

class CRSDisziplin;
class QPagedPaintDevice;

// An entry with its sheets on paper, as a dialog shows it right now, saved or not. The opener fills
// the members from its fields; the sheets are borrowed and must outlive the printing.
class CEntryReport
{
public:
    // Whether the position was used: its sheet has a result, a shot count, shots, series or a remark.
    // The others are left out of the page.
    static bool HasContent(const CRSDisziplin& sheet);

    // The whole report as rich text, for A4 portrait or a body dBodyWidth points wide: the entry's
    // header once, then one block per used position, side by side. A sheet with shots shows its
    // series, its figures and, when its target's rings are known, the picture named "trefferbild:N"
    // (N the position), which Pictures() draws. A sheet without shots shows the series typed for it in
    // the series calculator in the same grid.
    QString Html() const;
    QString Html(double dBodyWidth) const;
    // The line at the top of every page when the entry takes more than one: its date and event.
    QString RunningHeader() const;
    // The shot pictures of the sheets that have shots on a target with known rings, by their name.
    QHash<QString, QImage> Pictures() const;
    // Lays the report out on the device's pages and paints it; returns the number of pages.
    int Print(QPagedPaintDevice* pDevice) const;

    QString m_strDatum;
    // The chosen line of the priority list: 0 for "1" up to 4 for "5"; anything else prints empty.
    long m_nPrio = 0;
    QString m_strVeranstaltung;
    QString m_strAnlage;
    QString m_strDisziplin;
    QString m_strKoerpergewicht;
    QString m_strDistanz;
    QString m_strSchussrichtung;
    QString m_strBemerkung;
    QString m_strResultate;
    // The total in tenths of a ring.
    long m_nErgebnis = 0;
    // Liegend, Stehend, Kniend.
    const CRSDisziplin* m_pSheets[3] = {nullptr, nullptr, nullptr};
    // Names the sheets' weapons; without the log book's own weapons, only the fixed list has names.
    CWeaponCatalog m_weapons;
    // Names the sheets' targets in the same way.
    CTargetCatalog m_targets;
};
