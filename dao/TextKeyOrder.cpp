#include "dao/TextKeyOrder.h"

#include "dao/JetSortKey.h"

#include <algorithm>
#include <numeric>

void CTextKeyOrder::Add(qint64 nKey, const unsigned char* utf8, std::size_t length)
{
    m_keys.push_back(nKey);
    if (utf8 == nullptr) {
        m_textOf.push_back(-1);
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(utf8), length);
    auto found = m_distinct.find(text);
    if (found == m_distinct.end()) {
        found = m_distinct.emplace(std::string(text), int(m_texts.size())).first;
        m_texts.push_back(&found->first);
    }
    m_textOf.push_back(found->second);
}

std::vector<qint64> CTextKeyOrder::Keys(bool bDescending) const
{
    // Each distinct text's rank in the order; texts with the same sort key share one, so that their
    // rows are ordered by key alone. Rank 0 is NULL.
    std::vector<std::string> sortKeys(m_texts.size());
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        AppendJetSortKey(reinterpret_cast<const unsigned char*>(m_texts[i]->data()), m_texts[i]->size(),
                         sortKeys[i]);
    std::vector<int> byKey(m_texts.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    // A byte comparison, as the engine compares the blobs of jet_sortkey.
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return sortKeys[a] < sortKeys[b]; });
    std::vector<int> rankOf(m_texts.size());
    int nRank = 0;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        if (i == 0 || sortKeys[byKey[i]] != sortKeys[byKey[i - 1]])
            ++nRank;
        rankOf[byKey[i]] = nRank;
    }

    std::vector<std::size_t> start(std::size_t(nRank) + 2, 0);
    auto rank = [&](std::size_t row) { return m_textOf[row] < 0 ? 0 : rankOf[std::size_t(m_textOf[row])]; };
    for (std::size_t row = 0; row < m_keys.size(); ++row)
        ++start[std::size_t(rank(row)) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    const std::vector<std::size_t> bounds = start;
    std::vector<qint64> keys(m_keys.size());
    for (std::size_t row = 0; row < m_keys.size(); ++row)
        keys[start[std::size_t(rank(row))]++] = m_keys[row];
    // Inside a rank the keys decide; they are mostly in order already.
    for (std::size_t r = 0; r + 1 < bounds.size(); ++r) {
        const auto first = keys.begin() + std::ptrdiff_t(bounds[r]);
        const auto last = keys.begin() + std::ptrdiff_t(bounds[r + 1]);
        if (!std::is_sorted(first, last))
            std::sort(first, last);
    }
    if (bDescending)
        std::reverse(keys.begin(), keys.end());
    return keys;
}
