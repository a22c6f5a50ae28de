// The real probes of display_probe.h: Qt's plugin folders and libxcb.
#include <dlfcn.h>

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>

#include <cstdlib>

#include "platform/screen_qt/display_probe.h"

namespace qn::screen_qt {
namespace {

// getenv() gives null for an unset variable, which must not reach std::string; unset and empty
// therefore look the same to the caller.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An empty folder is refused because the path would otherwise start at the root: "xcb" would
// become "/libqxcb.so".
bool plugin_in(const QString& folder, std::string_view name) {
  if (folder.isEmpty()) return false;
  QString file = folder + "/libq" + QString::fromLatin1(name.data(), static_cast<int>(name.size())) +
                 ".so";
  return QFileInfo::exists(file);
}

// Tells whether the plugin file exists in one of the folders; it does not load it, so a plugin
// that is present but unusable still counts as found.
bool has_platform_plugin(std::string_view name) {
  QStringList folders;
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
  for (const QString& p : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':', Qt::SkipEmptyParts))
    folders << p + "/platforms";
  // This variable names the plugin folder itself, so no "/platforms" is added.
  QString own = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
  if (!own.isEmpty()) folders << own;
  for (const QString& f : folders)
    if (plugin_in(f, name)) return true;
  return false;
}

// Opens and closes one connection to the X server through libxcb, the
// library Qt's own xcb platform uses.
bool x_connects(std::string_view display) {
  void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (xcb == nullptr) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
  auto has_error = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
  bool ok = false;
  if (connect && has_error && disconnect) {
    // The copy supplies the terminating null that the C function needs.
    std::string name(display);
    void* c = connect(name.c_str(), nullptr);
    if (c != nullptr) {
      // xcb_connect() returns an object even when the connection fails, so only the error check
      // tells success, and the object is released either way.
      ok = has_error(c) == 0;
      disconnect(c);
    }
  }
  // Closed last, because the three functions called above live in this library.
  dlclose(xcb);
  return ok;
}

}  // namespace

PlatformProbes system_probes() { return {has_platform_plugin, x_connects}; }

DisplayEnvironment current_environment() {
  return {env("QT_QPA_PLATFORM"), env("DISPLAY"), env("WAYLAND_DISPLAY")};
}

}  // namespace qn::screen_qt
