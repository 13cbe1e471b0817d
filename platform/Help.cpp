#include "platform/Help.h"

#include <utility>

namespace {
HelpHandler s_helpHandler;
}

HelpHandler SetHelpHandler(HelpHandler handler)
{
    return std::exchange(s_helpHandler, std::move(handler));
}

void RequestHelp(int nTemplateId, QWidget* pFrom)
{
    if (s_helpHandler)
        s_helpHandler(nTemplateId, pFrom);
}
