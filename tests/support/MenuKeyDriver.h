// Types keys into this process's pop-up menu once it shows, as a user would,
// from a thread of its own (the menu's modal loop holds the test's thread).
#pragma once

#include "OwnWindowDriver.h"

#include <vector>

class MenuKeyDriver
{
public:
    explicit MenuKeyDriver(std::vector<WPARAM> keys)
        : m_driver(MENU_WINDOW_CLASS, 5000, [keys = std::move(keys)](HWND hMenu) {
              for (WPARAM key : keys)
              {
                  ::PostMessageA(hMenu, WM_KEYDOWN, key, 0);
                  ::Sleep(40);
              }
          })
    {
    }

private:
    OwnWindowDriver m_driver;
};
