#pragma once

namespace vossel {

// The program entry: sets up the Qt application and the library window.
class VosselApplication
{
public:
    static int run(int argc, char *argv[]);
};

} // namespace vossel
