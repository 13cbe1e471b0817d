#pragma once

#include <QString>

class QWidget;

// Types text into widget key by key, as a user would. Unlike QTest::keyClicks it also types letters
// outside ASCII (umlauts, ß), which arrive as key events carrying their text.
void TypeText(QWidget* widget, const QString& text);
