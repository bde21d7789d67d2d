/*
 * Hands the instance and show command to the application object's Main.
 */
#include "app/MoravantisApp.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
