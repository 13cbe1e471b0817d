#pragma once

// The busy cursor over the whole application while an object of this class lives, as a long action on
// the one user-interface thread keeps the window from answering. Objects nest; Restore ends this one's
// part early, for instance before a message box that needs the ordinary cursor.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore();

private:
    bool m_bActive = true;
};
