#pragma once

#include <QWidget>
#include <functional>

// Runs answer once a new modal widget is active (the dialog a click is about to open), so a test can
// drive it while its DoModal() blocks. Gives up after timeoutMs, closing nothing; the test's own
// assertions then fail.
void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs = 5000);
