#pragma once

// Controls found by their object names, for tests and benchmarks that drive the real widgets.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <stdexcept>

// The child of `root` at any depth that is a T named `name`. A missing control is a fault of the
// test, not a result: it throws, so that a renamed or retyped control stops the run where it is
// looked up instead of as a null pointer somewhere later.
template <class T>
T* namedChild(const QObject* root, const char* name)
{
    if (T* child = root->findChild<T*>(QString::fromLatin1(name))) return child;
    throw std::logic_error(QByteArray("no ")
                               .append(T::staticMetaObject.className())
                               .append(" named \"")
                               .append(name)
                               .append("\" under ")
                               .append(root->objectName().toUtf8())
                               .toStdString());
}
