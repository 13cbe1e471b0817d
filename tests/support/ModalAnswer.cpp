#include "support/ModalAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

void Poll(QPointer<QWidget> before, std::shared_ptr<std::function<void(QWidget*)>> answer,
          std::shared_ptr<QElapsedTimer> clock, int timeoutMs)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before.data() && modal->isVisible()) {
        (*answer)(modal);
        return;
    }
    if (clock->elapsed() > timeoutMs)
        return;
    QTimer::singleShot(5, [=] { Poll(before, answer, clock, timeoutMs); });
}

} // namespace

void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(answer));
    QTimer::singleShot(0, [=] { Poll(before, shared, clock, timeoutMs); });
}
