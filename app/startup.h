#pragma once

#include <QObject>

#include <memory>
#include <vector>

class QQuickView;

namespace qm {

// The application's identity, icon, pixmap attribute and font. Call right
// after the application object is created.
void configureApplication();

// The window and every published object, created in start-up order and
// destroyed in the reverse order. The program and the window tests share it.
class Session
{
public:
    // Creates the window, the published objects, and loads the main document.
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    QQuickView *view() const { return m_view; }

private:
    template <typename T>
    T *add(std::unique_ptr<T> object)
    {
        T *raw = object.get();
        m_objects.push_back(std::move(object));
        return raw;
    }

    std::vector<std::unique_ptr<QObject>> m_objects;
    QQuickView *m_view = nullptr;
};

} // namespace qm
