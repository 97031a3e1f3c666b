#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
enum TStartMode {
    smPlayAlone, // no arguments: the game against the computer, as always
    smHost,      // wait for a friend on Port
    smJoin,      // join the friend's game at Address and Port
    smHelp,
    smVersion,
    smBadArguments, // Error says why, in one line
};

struct TStart {
    TStartMode Mode = smPlayAlone;
    QString Address;
    quint16 Port = 0;
    QString Error;
};

// The arguments after the program's name. An invitation link, tidewar://ADDRESS:PORT, may stand
// alone, as a desktop's URL handler passes it.
TStart ParseCommandLine(const QStringList& arguments);

// What --help prints.
QString UsageText();
