#include "dao/DaoTransaction.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"

CDaoTransaction::CDaoTransaction()
{
    CDaoWorkspace::BeginTrans();
    m_bActive = true;
}

CDaoTransaction::~CDaoTransaction()
{
    if (!m_bActive)
        return;
    try {
        CDaoWorkspace::Rollback();
    } catch (const CDaoException&) {
        // The error that ended the block is the one the user sees; a failing rollback adds nothing.
    }
}

void CDaoTransaction::Commit()
{
    // A commit that fails leaves the transaction to the destructor's rollback.
    CDaoWorkspace::CommitTrans();
    m_bActive = false;
}
