#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    auto parsed = app::ParseCommandLine(args);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
#ifdef __EMSCRIPTEN__
    // The browser keeps calling the game's frame after main has returned: the game lives as long
    // as the page.
    auto* game = new app::GameApp(*parsed.options);
    return game->Run();
#else
    app::GameApp game(*parsed.options);
    return game.Run();
#endif
}
