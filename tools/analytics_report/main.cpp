// Turns a play test's local analytics files into one HTML page a designer can open.
//   analytics_report DATA_DIR [OUT.html]     (default OUT: DATA_DIR/analytics/report.html)
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/persistence.h"
#include "tools/analytics_report/analytics_report.h"

// Checks the arguments, gathers the event files of DATA_DIR/analytics into a summary, writes the
// HTML page from it and only then prints the text summary with the page's path. Exit code 2 covers
// bad usage, a missing folder and a failed write.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: analytics_report DATA_DIR [OUT.html]\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "analytics";
    // With the error_code overload a path that cannot be examined gives false instead of an
    // exception, so it ends in the message below.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "analytics_report: no analytics folder in '%s'\n", argv[1]);
        return 2;
    }
    const auto summary = tools::SummarizeEvents(folder);
    const std::string out = argc == 3 ? argv[2] : (folder / "report.html").string();
    if (auto written = platform::WriteTextFileAtomic(out, tools::RenderHtmlReport(summary));
        !written) {
        std::fprintf(stderr, "analytics_report: %s\n", written.error.c_str());
        return 2;
    }
    std::printf("%sreport: %s\n", tools::RenderTextSummary(summary).c_str(), out.c_str());
    return 0;
}
