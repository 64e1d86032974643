// SPDX-License-Identifier: MIT
// A full-screen panel over any screen that lists lines a page at a time: the hall of
// fame and the text history. It covers what is below (the terminal reads only the
// panel), turns its pages, and closes by its own button or the back key.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace engine {
class Label;
}

class ListPanel : public engine::Layer {
 public:
  struct Line {
    std::string text;
    bool marked = false;  // drawn brighter (the run just ended)
    // When set, the line is a row of a table: one cell a column, text unused.
    std::vector<std::string> cells = {};
  };
  // A column of a table: where it starts (or ends, right-aligned), and whether its
  // cells are names (which may be shortened to fit).
  struct Column {
    float x;
    bool right;
    bool name;
  };

  // Opens on the first page, or on the last when startAtEnd (the newest lines).
  [[nodiscard]] static std::shared_ptr<ListPanel> create(std::string title, std::vector<Line> lines,
                                                         std::string emptyText, bool startAtEnd,
                                                         std::function<void()> onClose,
                                                         std::vector<Column> columns = {});

  // The panel shown on this node, if any (its tag is kTag).
  [[nodiscard]] static ListPanel* openOn(engine::Node* owner);
  // Opens the panel on owner at kZ; a panel already open there is closed first.
  static ListPanel* show(engine::Node* owner, std::shared_ptr<ListPanel> panel);

  void close();
  void turn(int pages);
  [[nodiscard]] int page() const { return page_; }
  [[nodiscard]] int pageCount() const;
  // The lines of the page shown, gaps included as "".
  [[nodiscard]] std::vector<std::string> pageLines() const;

  static constexpr int kTag = 9600;
  static constexpr int kZ = 20000;  // above every screen's own nodes
  static constexpr int kLinesPerPage = 12;
  static constexpr int kCloseTag = 9601;
  static constexpr int kPreviousTag = 9602;
  static constexpr int kNextTag = 9603;

 private:
  void build();
  void row(engine::Node& content, const std::vector<std::string>& cells, engine::Color3 color, float y) const;

  std::string title_;
  std::vector<Line> lines_;
  std::vector<Column> columns_;
  std::string emptyText_;
  std::function<void()> onClose_;
  int page_ = 0;
  bool closed_ = false;
};
