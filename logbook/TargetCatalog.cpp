#include "logbook/TargetCatalog.h"

#include "logbook/ItemNames.h"
#include "logbook/LogbookFile.h"

CTargetCatalog::CTargetCatalog(const QList<CTargets::STarget>& ownTargets)
{
    for (const CTargets::STarget& target : ownTargets)
        m_own.insert(target.nNummer, target);
}

CTargetCatalog CTargetCatalog::Read()
{
    return CTargetCatalog(CTargets::List());
}

CTargetCatalog CTargetCatalog::ReadFile(const QString& path)
{
    return CTargetCatalog(CTargets::List(CLogbookFile::NamedOrDefault(path)));
}

QString CTargetCatalog::Name(long nNummer) const
{
    if (nNummer == 0 || nNummer == -1)
        return {};
    if (IsFixed(nNummer))
        return CItemNames::Name(CItemNames::Scheibe, nNummer);
    if (const CTargets::STarget* own = Own(nNummer))
        return own->strName;
    return QStringLiteral("Scheibe Nr. %1").arg(nNummer);
}

const CTargets::STarget* CTargetCatalog::Own(long nNummer) const
{
    const auto own = m_own.constFind(nNummer);
    return own == m_own.constEnd() ? nullptr : &*own;
}

bool CTargetCatalog::IsFixed(long nNummer)
{
    return nNummer >= 1 && nNummer < CTargets::kFirstOwnNumber;
}
