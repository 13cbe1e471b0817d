#pragma once

class CDaoException;

// The one message shown for every database error: "JET Database Engine Error:" with the error code and
// description, in a box with the warning icon. The guarded block of a user action calls it when it
// catches the exception.
void ShowDatabaseError(const CDaoException& e);
