#include "app/FriendPlayLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Where the module is installed, relative to the program, then beside the program as built: never
// a folder that the environment or the working folder chooses.
QStringList ModulePlaces() {
    const QDir program(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(program.filePath(QStringLiteral(TIDEWAR_MODULE_DIR "/" TIDEWAR_NETWORK_MODULE))),
            program.filePath(QStringLiteral(TIDEWAR_NETWORK_MODULE))};
}

} // namespace

// The module stays loaded until the program ends.
std::unique_ptr<TFriendPlay> LoadFriendPlay(const QString& playerName, QString& error) {
    const QStringList places = ModulePlaces();
    for (const QString& place : places) {
        if (!QFileInfo::exists(place))
            continue;
        void* module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
        auto* make =
            module
                ? reinterpret_cast<decltype(&TidewarMakeFriendPlay)>(dlsym(module, "TidewarMakeFriendPlay"))
                : nullptr;
        if (!make) {
            error = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        return std::unique_ptr<TFriendPlay>(make(playerName));
    }
    error = QStringLiteral("neither %1 nor %2 exists").arg(places[0], places[1]);
    return nullptr;
}
