#include "logbook/WeaponCatalog.h"

#include "logbook/ItemNames.h"
#include "logbook/LogbookFile.h"

#include <iterator>

namespace {

// The fixed list by number 1..6: Luftgewehr, Kleinkaliber frei, Kleinkaliber standard, Zimmerstutzen,
// Luftpistole, Armbrust. Only the air pistol is a handgun.
constexpr CWeapons::EKind kFixedKinds[] = {CWeapons::Langwaffe, CWeapons::Langwaffe, CWeapons::Langwaffe,
                                           CWeapons::Langwaffe, CWeapons::Kurzwaffe, CWeapons::Langwaffe};
static_assert(std::size(kFixedKinds) == CWeapons::kFirstOwnNumber - 1);

} // namespace

CWeaponCatalog::CWeaponCatalog(const QList<CWeapons::SWeapon>& ownWeapons)
{
    for (const CWeapons::SWeapon& weapon : ownWeapons)
        m_own.insert(weapon.nNummer, weapon);
}

CWeaponCatalog CWeaponCatalog::Read()
{
    return CWeaponCatalog(CWeapons::List());
}

CWeaponCatalog CWeaponCatalog::ReadFile(const QString& path)
{
    return CWeaponCatalog(CWeapons::List(CLogbookFile::NamedOrDefault(path)));
}

QString CWeaponCatalog::Kaliber(long nNummer) const
{
    if (FixedKind(nNummer))
        return {};
    const auto own = m_own.constFind(nNummer);
    return own == m_own.constEnd() ? QString() : own->strKaliber;
}

QString CWeaponCatalog::Name(long nNummer) const
{
    if (nNummer == 0 || nNummer == -1)
        return {};
    if (FixedKind(nNummer))
        return CItemNames::Name(CItemNames::Waffe, nNummer);
    if (const auto own = m_own.constFind(nNummer); own != m_own.constEnd())
        return own->strName;
    return QStringLiteral("Waffe Nr. %1").arg(nNummer);
}

std::optional<CWeapons::EKind> CWeaponCatalog::KindOf(long nNummer) const
{
    if (const auto fixed = FixedKind(nNummer))
        return fixed;
    if (const auto own = m_own.constFind(nNummer); own != m_own.constEnd())
        return own->eArt;
    return std::nullopt;
}

std::optional<CWeapons::EKind> CWeaponCatalog::FixedKind(long nNummer)
{
    if (nNummer < 1 || nNummer >= CWeapons::kFirstOwnNumber)
        return std::nullopt;
    return kFixedKinds[nNummer - 1];
}
