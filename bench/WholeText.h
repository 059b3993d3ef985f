// Waiting for a large text to be all in an editor: its pieces go in while
// the window waits for messages.
#pragma once

#include "Application.h"
#include "RichEdit.h"

#include <windows.h>

namespace bench {

inline void WaitForWholeText(const platform::TRichEdit& edit)
{
    while (edit.Loading()) {
        WaitMessage();
        platform::Application().ProcessMessages();
    }
}

}  // namespace bench
