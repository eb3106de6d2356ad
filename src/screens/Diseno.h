// The pieces both windows' layouts are built from: places in twips, a named
// control made at its place, the windows' fonts and a colour set on a
// widget's palette.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/qt/Twips.h"

namespace tarvo::pantallas {

inline QRect Zona(int left, int top, int width, int height) {
  return QRect(ui::Twips(left), ui::Twips(top), ui::Twips(width), ui::Twips(height));
}

// A control of class T, child of `padre`, named for the tests and placed.
template <class T>
T* Control(QWidget* padre, const char* nombre, QRect zona) {
  auto* c = new T(padre);
  c->setObjectName(nombre);
  c->setGeometry(zona);
  return c;
}

// The windows' font: MS Sans Serif or the nearest sans-serif the system has
// (a fixed-pitch one for `fija`), at `puntos` points.
inline QFont Fuente(double puntos, bool negrita = false, bool fija = false) {
  QFont f;
  if (fija) {
    f.setFamilies({"Courier New", "DejaVu Sans Mono", "Monospace"});
    f.setStyleHint(QFont::TypeWriter);
  } else {
    f.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans",
                   "Nimbus Sans", "DejaVu Sans", "Sans Serif"});
  }
  f.setPointSizeF(puntos);
  f.setBold(negrita);
  return f;
}

// The contrast ratio of two colours by their relative luminance (1 to 21;
// text wants 4.5 at least).
inline double Contraste(const QColor& a, const QColor& b) {
  auto luminancia = [](const QColor& c) {
    auto canal = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
  };
  double la = luminancia(a), lb = luminancia(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

// A dark scheme: the window's colour is darker than its text.
inline bool PaletaOscura(const QPalette& p) {
  return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}

// A dark colour scheme as a desktop's dark theme gives it: the screenshots
// of the dark theme and the tests of the colours under it use it.
inline QPalette EsquemaOscuro() {
  QPalette p;
  const QColor fondo(45, 45, 48), texto(230, 230, 230);
  for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(grupo, QPalette::Window, fondo);
    p.setColor(grupo, QPalette::WindowText, texto);
    p.setColor(grupo, QPalette::Base, QColor(30, 30, 30));
    p.setColor(grupo, QPalette::AlternateBase, QColor(40, 40, 40));
    p.setColor(grupo, QPalette::Text, texto);
    p.setColor(grupo, QPalette::Button, QColor(60, 60, 64));
    p.setColor(grupo, QPalette::ButtonText, texto);
    p.setColor(grupo, QPalette::ToolTipBase, fondo);
    p.setColor(grupo, QPalette::ToolTipText, texto);
    p.setColor(grupo, QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(grupo, QPalette::HighlightedText, Qt::white);
  }
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
  return p;
}

// `deseado` when it reads on `fondo` (contrast 4.5 or more); else the same
// hue made lighter on a dark background, darker on a light one, until it
// reads.
inline QColor ColorLegible(const QColor& deseado, const QColor& fondo) {
  constexpr double kMinimo = 4.5;
  if (Contraste(deseado, fondo) >= kMinimo) return deseado;
  const bool claro = fondo.lightness() < 128;
  float h = 0, s = 0, l = 0, a = 1;
  deseado.getHslF(&h, &s, &l, &a);
  for (int paso = 0; paso <= 100; ++paso) {
    l = std::clamp(l + (claro ? 0.02f : -0.02f), 0.0f, 1.0f);
    QColor c = QColor::fromHslF(h, s, l, a);
    if (Contraste(c, fondo) >= kMinimo) return c;
  }
  return claro ? QColor(Qt::white) : QColor(Qt::black);
}

inline void Colorear(QWidget* w, QPalette::ColorRole papel, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(papel, color);
  w->setPalette(p);
}

}  // namespace tarvo::pantallas
