#pragma once

#include <QPixmap>
#include <QWidget>

// The start picture: a borderless window exactly the size of picture 138 with the program's name and
// version, centred on the primary screen's work area, that closes itself by its timer. Its owner (the
// index dialog) stays usable under it; clicks and keys do not close it early.
class CSplashWnd : public QWidget
{
    Q_OBJECT

public:
    ~CSplashWnd() override;

    // Shows the picture above pOwner for m_nShowMillis. Without a loadable picture nothing is shown and
    // nothing is said: the start goes on.
    static void ShowSplash(QWidget* pOwner);
    // The splash window that is showing, or nullptr.
    static CSplashWnd* Current();
    // Where picture 138 is read from; an empty path restores the program's own picture.
    static void SetPicturePath(const QString& strPath);

    // Closes the window and repaints its owner at once where the picture covered it.
    void CloseSplash();

    // How long the window stays, in milliseconds.
    int m_nShowMillis = 2000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CSplashWnd();
    bool CreateSplash(QWidget* pOwner);

    QPixmap m_bmpSplash;
};
