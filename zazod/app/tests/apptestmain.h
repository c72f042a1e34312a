#ifndef APPTESTMAIN_H
#define APPTESTMAIN_H

// The entry of an in-process application test: one application object with
// a fresh anonymous session around the test object, for the whole program.

#include "orvikapp.h"
#include "orvikglobal.h"

#include <vcmdlineargs.h>

#include <QtTest>

#define ORVIK_APP_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        prepareTestApplication();                                                                                      \
        VCmdLineArgs::init(argc, argv);                                                                                \
        /* Keeps the editor component's library, and with it its registration, in the process. */                      \
        if (ZazodGlobal::exists())                                                                                     \
            return 3;                                                                                                  \
        VCmdLineArgs args;                                                                                             \
        args.setOption("startanon");                                                                                   \
        ZazodApp app(&args);                                                                                           \
        if (app.shouldExit())                                                                                          \
            return 2;                                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#endif
