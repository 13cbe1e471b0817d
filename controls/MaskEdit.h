#pragma once

#include "dao/OleDateTime.h"

#include <QLineEdit>
#include <QString>
#include <vector>

class QMenu;

// A single-line field that takes only what fits a fixed pattern. Typing overwrites one character at a
// time, the field types its own separators, and digits that cannot start a valid day, month, hour or
// minute are refused. Without a mask (a plain CMaskEdit) it is an ordinary edit field.
//
// What the field shows is always what it returns: every change of its text, whether typed, pasted,
// dropped, undone or set by the program, ends up in m_strText, and nothing reaches the text without
// passing the mask. Cutting and deleting are refused, a paste is taken only as a whole text that fits.
class CMaskEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class FieldKind { Date, Time };

    explicit CMaskEdit(QWidget* parent = nullptr);

    // The text a value shows as: "%d.%m.%Y" for a date ("01.01.1998" for zero, null or invalid),
    // "%H:%M" for a time ("00:00" for zero, null or invalid).
    static QString FormatFieldText(const COleDateTime& value, FieldKind kind);
    // Reads the first 100 characters of a text as a date and/or time, day before month before year.
    // A text that is no date or time gives a value with status invalid.
    static COleDateTime ParseFieldText(const QString& text);

    // Decides whether a typed character may go in; may step the caret over a separator first.
    bool AcceptChar(char32_t nChar);
    // Writes a separator over itself as if typed, so that the caret moves past it.
    void TypeLiteral(QChar cLiteral);
    // One typed character; Backspace arrives here as code 8.
    virtual void OnChar(char32_t nChar);
    // A key that types no character.
    virtual void OnKeyDown(QKeyEvent* pEvent);

    // The edit operations of the keyboard, the context menu, the mouse and drag and drop. With a mask a
    // paste is taken only when it is a whole text that fits (surrounding blanks aside) and it then
    // replaces the field's text; otherwise it beeps and changes nothing. Undo and redo step through
    // what was typed or pasted since the value was last set.
    bool PasteText(const QString& text);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // The context menu the field shows: the usual edit menu, with cut and delete disabled while a
    // mask is in force. The caller owns it.
    QMenu* CreateContextMenu();

protected:
    // Sets the field's text from a value: what the field keeps and what it shows, caret at the start.
    void SetFieldText(const QString& text);

    void keyPressEvent(QKeyEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

    bool m_bUseMask = false;
    bool m_bDateRules = false;
    QString m_strText;
    QString m_strMask;
    QString m_strTemplate;
    QString m_strAlsoValid;
    bool m_bTypingLiteral = false;

private:
    struct CState
    {
        QString strText;
        int nCaret;
    };

    bool RangeAllows(int nPos, QChar c, const QString& text) const;
    bool FitsMask(const QString& text) const;
    void PassCharToEdit(char32_t nChar);
    void Show(int nCaret);
    void Restore(std::vector<CState>& from, std::vector<CState>& to);
    void RememberChange(const CState& before);
    void OnTextChanged(const QString& text);

    std::vector<CState> m_undo;
    std::vector<CState> m_redo;
    bool m_bShowing = false;
    QKeyEvent* m_pKeyEvent = nullptr;
};
