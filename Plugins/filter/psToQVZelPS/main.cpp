/*
 * Passes the command line to iFilterMain, whose result becomes the exit status.
 */
#include "psToQVZelPS/FilterMain.h"

int main(int argc, char** argv)
{
    return iFilterMain(argc, argv);
}
