// SPDX-License-Identifier: MIT
#include "platform/sdl/SdlFrontEnd.h"

#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/store/Durable.h"
#include "game/scene/FrameNodes.h"
#include "game/text/SaveMessages.h"
#include "platform/sdl/AppIdentity.h"
#include "platform/standin/art/IconPainter.h"
#include "platform/common/Letterbox.h"
#include "platform/common/Translator.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/PngRows.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/host/GameHost.h"
#include "platform/host/InputClock.h"
#include "platform/host/ScreenReader.h"
#include "platform/host/StopSignals.h"
#include "platform/tty/TtyFrontEnd.h"
#include "game/scene/Settings.h"

namespace {

constexpr const char* kTitle = "黒霧";
constexpr double kFrame = FramePacer::kFrame;
constexpr double kLongestFrame = 0.1;
constexpr float kScreenShare = 0.9f;  // of the usable screen the first window may take
constexpr float kSizeStep = 0.5f;
constexpr int kMinWidth = 480, kMinHeight = 300;
constexpr Uint32 kMinimisedSleepMs = 50;
constexpr double kNoticeSeconds = 8;
constexpr SDL_Keycode kStatsKey = SDLK_F3;  // the frame-time read-out
constexpr double kStatsEvery = 0.5;         // seconds between updates of the read-out
constexpr int kMapThreshold = 256 << 10;
// Frames drawn after every picture of the screen is painted and before a screenshot.
constexpr int kShotSettleFrames = 3;
constexpr const char* kScreenshotSaved = "スクリーンショットを保存しました";
constexpr double kSavingAgainSeconds = 3;

// Milliseconds slept at a time while waiting for input.
constexpr Uint32 kInputSliceMs = 8;

// Sleeps up to `ms` milliseconds, or until an event comes. SDL's own wait polls every
// millisecond when a joystick is open (the gamepads) or the video driver cannot wait,
// which keeps a waiting game awake a thousand times a second.
void waitForInput(int ms) {
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, ms));
  for (;;) {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
    const Uint64 now = SDL_GetTicks64();
    if (now >= until) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(until - now, kInputSliceMs)));
  }
}

std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t b = 0;
  while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
  return s.substr(b);
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(Options options, std::string dataDir)
    : options_(std::move(options)), dataDir_(std::move(dataDir)) {
  scripted_ = !options_.inputFile.empty() || !options_.screenshot.empty();
}

SdlFrontEnd::~SdlFrontEnd() {
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoOpen_) {
    IMG_Quit();
    SDL_Quit();
  }
}

bool SdlFrontEnd::open(std::string& why) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touches arrive as touches only; the window turns them into design-space touches itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // A software renderer's frame goes to the window as it is. Left to itself SDL copies it
  // through a GL texture each frame, which loads the whole GL stack (on a machine without
  // a GPU, its shader compiler too: some 90 MB) to show a picture already drawn.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Read by SDL's X11 and Wayland drivers when the window is made; a player's own setting wins.
  setenv("SDL_VIDEO_X11_WMCLASS", app_identity::kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_identity::kAppId, 0);
  // A script's gamepad plays whether or not the window has the focus (offscreen it never does).
  if (scripted_) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SDL_GetError();
    return false;
  }
  videoOpen_ = true;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

  int w = options_.width, h = options_.height;
  if (w == 0 || h == 0) {
    SDL_Rect usable{0, 0, static_cast<int>(engine::kDesignSize.width), static_cast<int>(engine::kDesignSize.height)};
    SDL_GetDisplayUsableBounds(0, &usable);
    float k = kSizeStep;
    while (engine::kDesignSize.width * (k + kSizeStep) <= static_cast<float>(usable.w) * kScreenShare &&
           engine::kDesignSize.height * (k + kSizeStep) <= static_cast<float>(usable.h) * kScreenShare)
      k += kSizeStep;
    w = static_cast<int>(engine::kDesignSize.width * k);
    h = static_cast<int>(engine::kDesignSize.height * k);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    why = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  setWindowIcon();
  // A script runs as fast as it can; play waits for the screen's refresh.
  const Uint32 sync = scripted_ ? 0 : SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | sync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    why = SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    engine::log("window: %dx%d, %s renderer%s", w, h, info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "");
  return true;
}

engine::Vec2 SdlFrontEnd::windowToDesign(float x, float y) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const Letterbox box = Letterbox::fit(ow, oh);
  return box.toDesign({x * static_cast<float>(ow) / static_cast<float>(ww), y * static_cast<float>(oh) / static_cast<float>(wh)});
}

engine::Vec2 SdlFrontEnd::fingerToDesign(float nx, float ny) const {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return Letterbox::fit(ow, oh).toDesign({nx * static_cast<float>(ow), ny * static_cast<float>(oh)});
}

void SdlFrontEnd::setWindowIcon() {
  const Canvas icon = IconPainter::paint(app_identity::kWindowIconPixels);
  std::vector<std::uint8_t> bytes = icon.bytes();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), icon.pixelWidth(), icon.pixelHeight(), 32,
                                                      icon.pixelWidth() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
  SDL_FreeSurface(s);
}

void SdlFrontEnd::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full || ownFullscreen_) {
    if (full) SDL_SetWindowFullscreen(window_, 0);
    if (ownFullscreen_) SDL_SetWindowBordered(window_, SDL_TRUE);
    ownFullscreen_ = false;
    // A window manager gives the old size back by itself; without one, nobody does.
    if (windowedW_ > 0 && windowedH_ > 0) {
      SDL_SetWindowSize(window_, windowedW_, windowedH_);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    return;
  }
  SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  int top = 0, left = 0, bottom = 0, right = 0;
  const bool framed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
                      (top != 0 || left != 0 || bottom != 0 || right != 0);
  if (framed) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // No frame means no window manager that would make the window fill the screen: SDL
  // would only believe it did, and draw a cut picture. The window is laid over the
  // display here instead.
  SDL_Rect display{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  ownFullscreen_ = true;
}

bool SdlFrontEnd::saveScreenshot(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Read back and written a band of rows at a time: the window's pixels are never
  // copied whole, so a screenshot costs kilobytes beside the window, not megabytes.
  constexpr int kBandRows = 32;
  std::vector<Uint32> band(static_cast<size_t>(std::max(w, 0)) * kBandRows);
  PngRows png;
  std::string why;
  bool ok = png.open(path, w, h, why);
  for (int y = 0; ok && y < h; y += kBandRows) {
    const SDL_Rect rows{0, y, w, std::min(kBandRows, h - y)};
    ok = SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_ARGB8888, band.data(), w * 4) == 0;
    if (!ok) why = SDL_GetError();
    ok = ok && png.write(band.data(), rows.h, w);
  }
  ok = png.close(why) && ok;
  // The picture and its new name are made durable, as the save is.
  if (ok) {
    why = engine::syncFile(path);
    if (why.empty()) (void)engine::syncFolder(engine::holdingFolder(path));
    why.clear();
  }
  if (!ok) engine::log("screenshot: cannot save %s: %s", path.c_str(), why.c_str());
  return ok;
}

int SdlFrontEnd::run(GameHost& host, const std::string& notice) {
  std::deque<std::string> script;
  if (!options_.inputFile.empty()) {
    std::ifstream in(options_.inputFile);
    if (!in) {
      std::fprintf(stderr, "kurogiri: cannot read the input file %s\n", options_.inputFile.c_str());
      return kExitUsage;
    }
    for (std::string line; std::getline(in, line);)
      if (std::string t = trim(line); !t.empty() && t[0] != '#') script.push_back(t);
  }

  // Pictures are painted into buffers of megabytes that live a moment. Left to itself
  // the allocator raises its threshold for mapping them and keeps them after they are
  // freed; a fixed threshold hands every such buffer back to the system when it goes.
  mallopt(M_MMAP_THRESHOLD, kMapThreshold);
  audio_->useAssets(&host.assets());
  engine::Director& director = host.director();

  TextRenderer text(renderer_, host.assets());
  text.open(kFont);
  engine::Label::setMeasurer(
      [&text](const std::string& font, float size, const std::string& s) { return text.measure(font, size, s); });
  ImageLibrary images(renderer_, host.assets(), &text);
  Renderer view(renderer_, text, images);
  SdlInput input(director);

  std::string problem;
  std::string banner = notice;
  double bannerUntil = notice.empty() ? 0 : kNoticeSeconds;
  double clock = 0;  // seconds the window has been open, for the banner
  host.prefs().setProblemHandler([&](engine::SaveFault fault) {
    const std::string line = savetext::problemLine(fault);
    // Saving works again: said for a moment, as the failure was said while it lasted.
    if (line.empty() && !problem.empty()) {
      banner = savetext::kSavingAgain;
      bannerUntil = clock + kSavingAgainSeconds;
    }
    problem = line;
  });
  // Something of the save set aside as play goes (a record table it could not use).
  host.prefs().setNoticeHandler([&](const engine::StoreNotice& told) {
    banner = savetext::noticeLine(told);
    bannerUntil = clock + kNoticeSeconds;
  });
  // The device opens when the title is about to ask for its music, not before the
  // fonts are found: until then it would only play silence.
  if (options_.mute) {
    engine::log("audio: muted");
  } else if (std::string why; !audio_->open(why)) {
    engine::log("audio: no sound device (%s); playing in silence", why.c_str());
  }
  host.start();

  // The fullscreen setting of the save: the window follows it, and F11 changes it.
  auto isFullscreen = [this] { return ownFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  bool fullscreenSetting = settings::fullscreen();
  if (fullscreenSetting && !isFullscreen()) toggleFullscreen();

  int exitCode = kExitOk;
  bool running = true;
  bool minimised = false;
  bool mouseDown = false;
  bool fingerDown = false;  // one finger at a time is a touch
  SDL_FingerID finger = 0;
  engine::Vec2 pointer{-1, -1};
  int framesLeft = options_.frames;
  bool shotSettled = false;  // the frames before the screenshot have every picture
  double readySince = -1;
  long frames = 0;
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  Uint64 last = SDL_GetPerformanceCounter();
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());

  FramePacer pacer;
  bool showStats = false;
  double statsAt = -1;
  std::uint64_t shownKey = 0;  // the picture key of the frame shown
  // Resizing and going fullscreen move the window under a still pointer, and SDL says
  // so with a motion event: that is not the mouse being used, so the focus mark stays.
  constexpr double kResizeSettle = 0.5;
  double pointerStillUntil = -1;
  while (running && StopSignals::received() == 0) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    bool happened = false;  // input: a change it makes is drawn at once
    bool forced = false;    // the window needs its picture again (shown, resized, exposed)
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      happened = true;
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_WINDOWEVENT:
          forced = true;
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            view.resize();
            pointerStillUntil = clock + kResizeSettle;
          }
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
            minimised = true;
            host.delegate().applicationDidEnterBackground();
          }
          if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) && minimised) {
            minimised = false;
            host.delegate().applicationWillEnterForeground();
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && !scripted_) {
            input.pointerUsed();
            mouseDown = true;
            director.touchBegan(windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          }
          break;
        case SDL_MOUSEMOTION:
          if (!scripted_ && clock >= pointerStillUntil) input.pointerUsed();
          pointer = windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          if (mouseDown) director.touchMoved(pointer);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            director.touchEnded(windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          } else if (!scripted_) {
            input.handle(e);  // the right button is the back key
          }
          break;
        case SDL_FINGERDOWN:
          if (!fingerDown && !scripted_) {
            input.pointerUsed();
            fingerDown = true;
            finger = e.tfinger.fingerId;
            director.touchBegan(fingerToDesign(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_FINGERMOTION:
          if (fingerDown && finger == e.tfinger.fingerId) director.touchMoved(fingerToDesign(e.tfinger.x, e.tfinger.y));
          break;
        case SDL_FINGERUP:
          if (fingerDown && finger == e.tfinger.fingerId) {
            fingerDown = false;
            director.touchEnded(fingerToDesign(e.tfinger.x, e.tfinger.y));
          }
          break;
        case SDL_KEYDOWN: {
          const SDL_Keycode key = e.key.keysym.sym;
          if (e.key.repeat) break;
          if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
            toggleFullscreen();
            pointerStillUntil = clock + kResizeSettle;
            fullscreenSetting = isFullscreen();
            engine::PrefsEvent event(host.prefs());
            settings::setFullscreen(fullscreenSetting);
          } else if (key == kStatsKey) {
            showStats = !showStats;
            statsAt = -1;
            if (!showStats) view.setReadout("");
          } else if (key == SDLK_F12) {
            const std::string path =
                (std::filesystem::path(dataDir_) / ("screenshot-" + engine::stampText(engine::localNow()) + ".png"))
                    .string();
            view.draw(director, nullptr, "");
            forced = true;  // what the window shows is drawn again after the picture taken
            if (saveScreenshot(path)) {
              engine::log("screenshot: %s", path.c_str());
              banner = kScreenshotSaved;
              bannerUntil = clock + 2;
            }
          } else {
            input.handle(e);
          }
          break;
        }
        default: input.handle(e); break;
      }
    }

    input.endFrame();

    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) * tick;
    last = now;
    if (scripted_) dt = kFrame;
    dt = std::min(dt, kLongestFrame);
    clock += dt;
    director.tick(dt);
    if (director.hasEnded()) break;
    if (settings::fullscreen() != fullscreenSetting) {
      fullscreenSetting = settings::fullscreen();
      if (fullscreenSetting != isFullscreen()) {
        toggleFullscreen();
        pointerStillUntil = clock + kResizeSettle;
      }
    }

    bool takePicture = false;
    // A script draws each screen it reaches and the frames before the picture; the
    // frames of the fades between are skipped, which keeps a scripted run quick.
    bool draw = !scripted_ || script.empty();
    if (!InputClock::ready(director)) {
      readySince = -1;
    } else if (readySince < 0) {
      readySince = director.now();
    }
    // As in the terminal, a line is played once the screen has settled.
    if (scripted_ && readySince >= 0 && director.now() - readySince + engine::kTimeEpsilon >= InputClock::kSettle) {
      if (!script.empty()) {
        readySince = -1;
        draw = true;
        const std::string line = script.front();
        script.pop_front();
        bool ok = true;
        std::string why;
        if (line == TtyFrontEnd::kBackWord) {
          director.keyReleased(engine::kKeyBack);
        } else if (line == TtyFrontEnd::kHistoryWord) {
          director.keyReleased(engine::kKeyHistory);
        } else if (const SdlInput::Line played = input.play(line, why); played != SdlInput::Line::NotMine) {
          ok = played == SdlInput::Line::Played;
        } else {
          engine::MenuItem* item = ScreenReader::read(director).find(line);
          ok = item && director.pressItem(item);
          why = "it names nothing on the screen";
        }
        if (!ok) {
          std::fprintf(stderr, "kurogiri: the input line \"%s\": %s\n", line.c_str(), why.c_str());
          exitCode = kExitFailed;
          running = false;
        }
      } else if (!options_.screenshot.empty()) {
        takePicture = --framesLeft <= 0;
        // The last frames before the picture see every picture of the screen, so the
        // renderer's kept copies are in the same state however fast the painter was:
        // the same presses give the same picture.
        if (framesLeft <= kShotSettleFrames && !shotSettled) {
          view.finishPainting(director);
          shotSettled = true;
        }
      } else {
        scripted_ = false;  // the script is done: the player goes on from here
      }
    }

    const std::string shown = !problem.empty() ? problem : (clock < bannerUntil ? banner : "");
    if (showStats && clock - statsAt >= kStatsEvery) {
      statsAt = clock;
      view.setReadout(pacer.summary(clock) + "  ·  " +
                      std::to_string((images.textureBytes() + text.textureBytes() + view.textureBytes()) >> 20) +
                      " MiB of textures");
      happened = true;
    }
    // A frame that would look as the one shown is not drawn; endless motion alone is
    // drawn at a calm rate.
    const FramePacer::Motion motion = FramePacer::motion(director, !images.settled());
    const engine::MenuItem* hover = nullptr;
    if (!minimised && !mouseDown && !scripted_)
      for (engine::MenuItem* item : director.reachableItems())
        if (item->worldBoundingBox().contains(pointer)) {
          hover = item;
          break;
        }
    bool drawNow = !minimised && draw;
    if (drawNow && !scripted_) {
      const std::uint64_t key = view.pictureKey(director, hover, shown, input.mark());
      drawNow = pacer.shouldDraw(key != shownKey, forced, happened, motion, clock);
      if (drawNow) shownKey = key;
    }
    if (drawNow) {
      SDL_SetCursor(hover ? hand : arrow);
      if (const unsigned language = Translator::shared().generation(); language != titleLanguage_) {
        titleLanguage_ = language;
        SDL_SetWindowTitle(window_, Translator::shared().text(kTitle).c_str());
      }
      // A picture shows the screen whole, not a moment before a stand-in arrives.
      if (takePicture) {
        view.finishPainting(director);
        view.setStepped(false);
      }
      const Uint64 drawStart = SDL_GetPerformanceCounter();
      view.draw(director, hover, shown);
      view.drawFocusMark(input.mark());
      ++frames;
      if (takePicture) {
        if (!saveScreenshot(options_.screenshot)) exitCode = kExitFailed;
        running = false;
      }
      SDL_RenderPresent(renderer_);
      pacer.drew(clock, static_cast<double>(SDL_GetPerformanceCounter() - drawStart) * tick * 1000);
    }
    if (minimised) {
      SDL_Delay(kMinimisedSleepMs);
    } else if (!scripted_ && motion != FramePacer::Motion::Lively) {
      waitForInput(pacer.waitMs(director, motion, clock));
    } else if (!scripted_) {
      // Vsync paces the loop; without it (or on a faster screen) keep to 60 a second.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * tick;
      if (spent < kFrame) SDL_Delay(static_cast<Uint32>((kFrame - spent) * 1000));
    }
  }
  engine::log("window: %ld frames, %ld texts rendered, %ld stand-ins painted; textures %zu KiB of pictures, %zu KiB of text, "
              "%zu KiB kept by the renderer",
              frames, text.textsRendered(), images.standInsPainted(), images.textureBytes() >> 10,
              text.textureBytes() >> 10, view.textureBytes() >> 10);
  SDL_FreeCursor(hand);
  SDL_FreeCursor(arrow);
  engine::Label::setMeasurer({});
  return exitCode;
}
