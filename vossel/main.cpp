#include "vossel/Shell/VosselApplication.h"

int main(int argc, char *argv[])
{
    return vossel::VosselApplication::run(argc, argv);
}
