#include "platform/DatabaseError.h"

#include "dao/DaoException.h"
#include "platform/MessageBox.h"

void ShowDatabaseError(const CDaoException& e)
{
    AfxMessageBox(DatabaseErrorText(e), MB_ICONEXCLAMATION);
}
