// The floor the editor's paints are measured against: plain Qt, a QPainter on a QImage with no
// window layer, painting the same pictures with the same fonts, antialiasing and sizes.
//  - The response display: everything painted on every call (no kept pictures), from the
//    same curve points, handles and texts as the display's own paint.
//  - The whole editor window: its paint steps recorded once (the skin, the strips, the block
//    editors, the matrix: the very QPainter operations with their pens, fonts, images and
//    clips, kept in memory), then played back on a QPainter with nothing of the window layer
//    in between; the display is left out of the recording and painted by the display floor
//    at its place.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>
#include <QPoint>
#include <QSize>

#include <time.h>

#include "dsp/CurveScene.h"

class CDrawCurve;
class CDSPAudioData;
class CWnd;
class CFilter;

class DisplayFloor {
public:
    // The display's picture as it stands: its size, its curves; current is the filter under
    // the mouse (a drag), or null.
    void take(CDSPAudioData& model, CDrawCurve& display, CFilter* current);
    // Paints the whole display at origin.
    void paint(QPainter& p, QPoint origin = QPoint()) const;
    QImage paintImage() const;
    QSize size() const { return m_size; }

private:
    QSize m_size;
    CurveScene m_scene;
};

class EditorFloor {
public:
    // Records window's paint without its display; the display floor paints that.
    void take(CDSPAudioData& model, CWnd& window, CDrawCurve& display);
    // The whole window into image (the window's size), over white as the window's picture.
    void paint(QImage& image) const;
    QImage paintImage() const;
    QSize size() const { return m_size; }

private:
    QSize m_size;
    QPoint m_displayAt;
    std::vector<std::function<void(QPainter&)>> m_rest;  // the recorded operations
    DisplayFloor m_display;
};

// Pixels that differ between two pictures of one size (all of them when the sizes differ).
long long DifferingPixels(const QImage& a, const QImage& b);

// One step of an editor benchmark and one of its floor in turn, each timed by the thread's CPU
// clock (a busy machine's preemptions stay out of both), the floor's step outside the
// benchmark's own time: the ratio holds while the machine's speed drifts.
class FloorRatio {
public:
    template <class Step>
    void editor(Step&& step) {
        const double start = cpuSeconds();
        step();
        m_editor += cpuSeconds() - start;
    }
    template <class Step>
    void floor(benchmark::State& state, Step&& step) {
        state.PauseTiming();
        const double start = cpuSeconds();
        step();
        m_floor += cpuSeconds() - start;
        state.ResumeTiming();
    }
    // floor_ms: the floor's step; x_floor: the editor's step over it.
    void report(benchmark::State& state) const {
        if (m_floor <= 0 || state.iterations() == 0) return;
        state.counters["floor_ms"] = 1e3 * m_floor / static_cast<double>(state.iterations());
        state.counters["x_floor"] = m_editor / m_floor;
    }

private:
    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
    double m_editor = 0;
    double m_floor = 0;
};
