#pragma once

#include <QString>

// The name a friend sees: the full name of the login's account entry, or the login name where it
// has none, in printable characters and cut to the protocol's length.
QString PlayerName(const QString& accountFullName, const QString& login);

// PlayerName for the user running the program.
QString LoginPlayerName();
