#include "app/PlayerName.h"

#include "net/Protocol.h"

#include <pwd.h>
#include <unistd.h>

namespace {

// The account entry's comment field holds the full name before the first comma, where '&' stands
// for the login name with a capital.
QString FullName(const QString& comment, const QString& login) {
    QString name = comment.section(QLatin1Char(','), 0, 0);
    if (name.contains(QLatin1Char('&'))) {
        QString capitalised = login;
        if (!capitalised.isEmpty())
            capitalised[0] = capitalised[0].toUpper();
        name.replace(QLatin1Char('&'), capitalised);
    }
    return name;
}

} // namespace

QString PlayerName(const QString& accountFullName, const QString& login) {
    const QString fullName = PrintableName(FullName(accountFullName, login).simplified());
    if (!fullName.isEmpty())
        return fullName;
    const QString loginName = PrintableName(login);
    if (!loginName.isEmpty())
        return loginName;
    return QStringLiteral("Player");
}

QString LoginPlayerName() {
    const passwd* entry = getpwuid(getuid());
    if (!entry)
        return PlayerName({}, qEnvironmentVariable("USER"));
    return PlayerName(QString::fromLocal8Bit(entry->pw_gecos), QString::fromLocal8Bit(entry->pw_name));
}
