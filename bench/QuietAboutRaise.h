#pragma once

#include <QString>
#include <QtGlobal>

// The headless platform cannot raise the result window; saying so at every win would bury the table.
inline void QuietAboutRaise() {
    static QtMessageHandler defaultHandler = nullptr;
    defaultHandler =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message != QLatin1String("This plugin does not support raise()"))
                defaultHandler(type, context, message);
        });
}
