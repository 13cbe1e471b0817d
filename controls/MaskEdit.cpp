#include "controls/MaskEdit.h"

#include "platform/MessageBox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

constexpr qsizetype kParsedLength = 100;
constexpr char32_t kBackspace = 8;

// Codes 32 to 126. Control characters and everything beyond ASCII are not typed into a masked field.
bool IsPrintable(char32_t c)
{
    return c >= 32 && c <= 126;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A key that types text, as opposed to a shortcut: the same test the line edit itself applies, so that
// AltGr characters count as typed while Ctrl+letter does not.
bool TypesText(const QKeyEvent* pEvent)
{
    const QString text = pEvent->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = pEvent->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// Keys that move the caret or the selection, copy, or leave the field: they change no text and keep
// the line edit's own behaviour.
bool ChangesNoText(const QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return pEvent->matches(QKeySequence::Copy) || pEvent->matches(QKeySequence::SelectAll) ||
               pEvent->matches(QKeySequence::Deselect);
    }
}

QString MenuText(const char* text, QKeySequence::StandardKey key)
{
    // The line edit's own wording, so the menu reads like every other edit menu of the desktop.
    QString label = QCoreApplication::translate("QLineEdit", text);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty())
        label += u'\t' + shortcut;
    return label;
}

} // namespace

CMaskEdit::CMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CMaskEdit::OnTextChanged);
}

QString CMaskEdit::FormatFieldText(const COleDateTime& value, FieldKind kind)
{
    const bool usable = value.GetStatus() == COleDateTime::valid && value.m_dt != 0.0;
    if (kind == FieldKind::Time) {
        const QString text = usable ? value.Format(QStringLiteral("%H:%M")) : QString();
        return text.isEmpty() ? QStringLiteral("00:00") : text;
    }
    const QString text = usable ? value.Format(QStringLiteral("%d.%m.%Y")) : QString();
    return text.isEmpty() ? QStringLiteral("01.01.1998") : text;
}

COleDateTime CMaskEdit::ParseFieldText(const QString& text)
{
    QString readable = text.left(kParsedLength);
    readable.replace(u'.', u'/');
    COleDateTime value;
    value.ParseDateTime(readable);
    return value;
}

bool CMaskEdit::AcceptChar(char32_t nChar)
{
    if (!m_bUseMask)
        return true;
    if (nChar < 32)
        return true;
    // Beyond ASCII nothing fits a date or a time; letting it in would leave a text no reader takes.
    if (!IsPrintable(nChar)) {
        MessageBeep();
        return false;
    }
    const QChar c(static_cast<char16_t>(nChar));

    if (hasSelectedText())
        setCursorPosition(selectionStart());
    int nPos = cursorPosition();
    if (nPos >= m_strMask.size()) {
        MessageBeep();
        return false;
    }
    if (!m_strTemplate.isEmpty() && nPos < m_strTemplate.size() && m_strTemplate[nPos] != u'_') {
        TypeLiteral(m_strTemplate[nPos]);
        nPos = cursorPosition();
        if (nPos >= m_strMask.size()) {
            MessageBeep();
            return false;
        }
    }
    if (m_strAlsoValid.contains(c))
        return true;
    if (m_strMask[nPos] != u'0' || !IsDigit(c)) {
        MessageBeep();
        return false;
    }
    // A digit that cannot start a valid value is dropped without a beep: the user sees at once that
    // nothing happened, and the key is not a mistake of the kind a letter is.
    return RangeAllows(nPos, c, m_strText);
}

bool CMaskEdit::RangeAllows(int nPos, QChar c, const QString& text) const
{
    const auto at = [&text](int i) { return i < text.size() ? text[i] : QChar(); };
    if (m_bDateRules) {
        switch (nPos) {
        case 0:
            return c <= u'3';
        case 1:
            return at(0) != u'3' || c <= u'1';
        case 3:
            return c <= u'1';
        case 4:
            return at(3) != u'1' || c <= u'2';
        default:
            return true;
        }
    }
    switch (nPos) {
    case 0:
        return c <= u'2';
    case 1:
        return at(0) != u'2' || c <= u'3';
    case 3:
        return c <= u'5';
    default:
        return true;
    }
}

void CMaskEdit::TypeLiteral(QChar cLiteral)
{
    m_bTypingLiteral = true;
    OnChar(cLiteral.unicode());
    m_bTypingLiteral = false;
}

void CMaskEdit::OnChar(char32_t nChar)
{
    // A field the dialog shows for reading only takes nothing, as the line edit itself does.
    if (isReadOnly())
        return;
    const CState before{m_strText, cursorPosition()};
    if (!m_bTypingLiteral && !AcceptChar(nChar)) {
        // Stepping over a separator may already have completed a short text.
        RememberChange(before);
        return;
    }
    if (!m_bUseMask) {
        PassCharToEdit(nChar);
        return;
    }
    // Backspace and every other control character would shorten the text or put something into it
    // that is no part of the pattern.
    if (!IsPrintable(nChar))
        return;

    const int nPos = cursorPosition();
    const QChar c(static_cast<char16_t>(nChar));
    if (nPos < m_strText.size())
        m_strText[nPos] = c;
    else
        m_strText += c;
    Show(nPos + 1);

    if (!m_bTypingLiteral && !m_strTemplate.isEmpty()) {
        const int nNext = cursorPosition();
        if (nNext < m_strTemplate.size() && m_strTemplate[nNext] != u'_')
            TypeLiteral(m_strTemplate[nNext]);
    }
    if (!m_bTypingLiteral)
        RememberChange(before);
}

void CMaskEdit::PassCharToEdit(char32_t nChar)
{
    if (nChar == kBackspace) {
        // The key itself, so that Ctrl+Backspace still takes a whole word in a plain field.
        if (m_pKeyEvent && m_pKeyEvent->key() == Qt::Key_Backspace)
            QLineEdit::keyPressEvent(m_pKeyEvent);
        else
            backspace();
        return;
    }
    if (nChar >= 32 && nChar != 127)
        insert(QString::fromUcs4(&nChar, 1));
}

void CMaskEdit::OnKeyDown(QKeyEvent* pEvent)
{
    if (!m_bUseMask) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    const int nKey = pEvent->key();
    // Insert and Delete, alone or with Shift or Ctrl (the old clipboard keys), are dropped.
    if (nKey == Qt::Key_Insert || nKey == Qt::Key_Delete)
        return;
    if (pEvent->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        return;
    }
    if (pEvent->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    if (pEvent->matches(QKeySequence::Redo)) {
        Redo();
        return;
    }
    if (ChangesNoText(pEvent)) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    // Cut and the line edit's word and line deletions would shorten the text; they are dropped like
    // Delete. Any other shortcut belongs to the dialog.
    if (pEvent->matches(QKeySequence::Cut) || pEvent->matches(QKeySequence::DeleteStartOfWord) ||
        pEvent->matches(QKeySequence::DeleteEndOfWord) || pEvent->matches(QKeySequence::DeleteEndOfLine) ||
        pEvent->matches(QKeySequence::DeleteCompleteLine))
        return;
    pEvent->ignore();
}

void CMaskEdit::keyPressEvent(QKeyEvent* pEvent)
{
    m_pKeyEvent = pEvent;
    pEvent->accept();
    if (pEvent->key() == Qt::Key_Backspace) {
        OnChar(kBackspace);
    } else if (TypesText(pEvent)) {
        for (char32_t c : pEvent->text().toUcs4())
            OnChar(c);
    } else {
        OnKeyDown(pEvent);
    }
    m_pKeyEvent = nullptr;
}

void CMaskEdit::inputMethodEvent(QInputMethodEvent* pEvent)
{
    if (!m_bUseMask) {
        QLineEdit::inputMethodEvent(pEvent);
        return;
    }
    // Only what the input method commits counts, one character at a time as if typed; its
    // preliminary text and its replacements would bypass the mask.
    for (char32_t c : pEvent->commitString().toUcs4())
        OnChar(c);
    pEvent->accept();
}

bool CMaskEdit::FitsMask(const QString& text) const
{
    if (text.size() != m_strMask.size())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!m_strTemplate.isEmpty() && i < m_strTemplate.size() && m_strTemplate[i] != u'_') {
            if (c != m_strTemplate[i])
                return false;
        } else if (m_strAlsoValid.contains(c)) {
            continue;
        } else if (m_strMask[i] != u'0' || !IsDigit(c) || !RangeAllows(i, c, text)) {
            return false;
        }
    }
    return true;
}

bool CMaskEdit::PasteText(const QString& text)
{
    if (isReadOnly())
        return false;
    if (!m_bUseMask) {
        insert(text);
        return true;
    }
    const QString whole = text.trimmed();
    if (!FitsMask(whole)) {
        MessageBeep();
        return false;
    }
    const CState before{m_strText, cursorPosition()};
    m_strText = whole;
    Show(static_cast<int>(whole.size()));
    RememberChange(before);
    return true;
}

void CMaskEdit::RememberChange(const CState& before)
{
    if (before.strText == m_strText)
        return;
    m_undo.push_back(before);
    m_redo.clear();
    setModified(true);
}

void CMaskEdit::Restore(std::vector<CState>& from, std::vector<CState>& to)
{
    if (from.empty() || isReadOnly())
        return;
    to.push_back({m_strText, cursorPosition()});
    const CState state = from.back();
    from.pop_back();
    m_strText = state.strText;
    Show(state.nCaret);
    setModified(true);
}

void CMaskEdit::Undo()
{
    if (m_bUseMask)
        Restore(m_undo, m_redo);
    else
        undo();
}

void CMaskEdit::Redo()
{
    if (m_bUseMask)
        Restore(m_redo, m_undo);
    else
        redo();
}

bool CMaskEdit::CanUndo() const
{
    return m_bUseMask ? !m_undo.empty() : isUndoAvailable();
}

bool CMaskEdit::CanRedo() const
{
    return m_bUseMask ? !m_redo.empty() : isRedoAvailable();
}

void CMaskEdit::Show(int nCaret)
{
    m_bShowing = true;
    if (text() != m_strText)
        setText(m_strText);
    setCursorPosition(nCaret);
    m_bShowing = false;
}

void CMaskEdit::SetFieldText(const QString& text)
{
    m_strText = text;
    Show(0);
    m_undo.clear();
    m_redo.clear();
}

void CMaskEdit::OnTextChanged(const QString& text)
{
    // A text the program puts in directly becomes the field's own text, as if set from a value.
    if (m_bShowing)
        return;
    m_strText = text;
    m_undo.clear();
    m_redo.clear();
}

QMenu* CMaskEdit::CreateContextMenu()
{
    if (!m_bUseMask)
        return createStandardContextMenu();

    auto* pMenu = new QMenu(this);
    pMenu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool bWritable = !isReadOnly();
    const auto add = [pMenu](const char* name, const char* text, QKeySequence::StandardKey key,
                             bool enabled) {
        QAction* pAction = pMenu->addAction(MenuText(text, key));
        pAction->setObjectName(QString::fromLatin1(name));
        pAction->setEnabled(enabled);
        return pAction;
    };
    connect(add("edit-undo", "&Undo", QKeySequence::Undo, bWritable && CanUndo()), &QAction::triggered, this,
            &CMaskEdit::Undo);
    connect(add("edit-redo", "&Redo", QKeySequence::Redo, bWritable && CanRedo()), &QAction::triggered, this,
            &CMaskEdit::Redo);
    pMenu->addSeparator();
    add("edit-cut", "Cu&t", QKeySequence::Cut, false);
    connect(add("edit-copy", "&Copy", QKeySequence::Copy, hasSelectedText()), &QAction::triggered, this,
            &QLineEdit::copy);
    const bool bClipboardText = !QGuiApplication::clipboard()->text().isEmpty();
    connect(add("edit-paste", "&Paste", QKeySequence::Paste, bWritable && bClipboardText),
            &QAction::triggered, this, [this] { PasteText(QGuiApplication::clipboard()->text()); });
    add("edit-delete", "Delete", QKeySequence::UnknownKey, false);
    pMenu->addSeparator();
    connect(add("select-all", "Select All", QKeySequence::SelectAll, !text().isEmpty()), &QAction::triggered,
            this, &QLineEdit::selectAll);
    return pMenu;
}

void CMaskEdit::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QMenu* pMenu = CreateContextMenu();
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(pEvent->globalPos());
}

void CMaskEdit::mousePressEvent(QMouseEvent* pEvent)
{
    // Dragging the selection out of a masked field would move it, that is, cut it.
    if (m_bUseMask && dragEnabled())
        setDragEnabled(false);
    QLineEdit::mousePressEvent(pEvent);
}

void CMaskEdit::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The middle button pastes the selection on desktops that have one; through the mask, like any paste.
    if (m_bUseMask && pEvent->button() == Qt::MiddleButton) {
        QClipboard* pClipboard = QGuiApplication::clipboard();
        if (pClipboard->supportsSelection() && !isReadOnly() && rect().contains(pEvent->position().toPoint()))
            PasteText(pClipboard->text(QClipboard::Selection));
        pEvent->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(pEvent);
}

void CMaskEdit::dragEnterEvent(QDragEnterEvent* pEvent)
{
    if (!m_bUseMask) {
        QLineEdit::dragEnterEvent(pEvent);
        return;
    }
    dragMoveEvent(pEvent);
}

void CMaskEdit::dragMoveEvent(QDragMoveEvent* pEvent)
{
    if (!m_bUseMask) {
        QLineEdit::dragMoveEvent(pEvent);
        return;
    }
    // A drop replaces the whole text, so where it lands does not matter; only whether it fits.
    if (!isReadOnly() && pEvent->mimeData()->hasText() && FitsMask(pEvent->mimeData()->text().trimmed())) {
        pEvent->setDropAction(Qt::CopyAction);
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}

void CMaskEdit::dropEvent(QDropEvent* pEvent)
{
    if (!m_bUseMask) {
        QLineEdit::dropEvent(pEvent);
        return;
    }
    // Taken as a copy, so the source keeps its text.
    if (!isReadOnly() && pEvent->mimeData()->hasText() && PasteText(pEvent->mimeData()->text())) {
        pEvent->setDropAction(Qt::CopyAction);
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}
