#pragma once

// One transaction on the shared workspace for the length of a block: begun when constructed, rolled
// back when the block is left without Commit (an exception included). So the writes of one entry land
// whole or not at all:
//
//     CDaoTransaction trans;
//     m_Set.AddNew(); ...; m_Set.Update();
//     StoreSheets(rsDisziplin, id, m_rsLiegend, m_rsStehend, m_rsKniend);
//     trans.Commit();
class CDaoTransaction
{
public:
    CDaoTransaction();
    ~CDaoTransaction();
    CDaoTransaction(const CDaoTransaction&) = delete;
    CDaoTransaction& operator=(const CDaoTransaction&) = delete;

    void Commit();

private:
    bool m_bActive = false;
};
