// SPDX-License-Identifier: MIT
// Where an installed program looks for the data shipped with it, in both layouts.
#include <gtest/gtest.h>

#include "platform/host/GameHost.h"
#include "platform/host/InstallLayout.h"

TEST(InstallLayout, DataFolderFollowsTheProgramsFolder) {
  struct Case {
    const char* programDir;
    const char* dataFolder;
  };
  const Case cases[] = {
      {"/usr/games", "/usr/share/games/kurogiri"},  // Debian's games layout
      {"/usr/games/", "/usr/share/games/kurogiri"},
      {"/usr/local/games", "/usr/local/share/games/kurogiri"},
      {"/usr/bin", "/usr/share/kurogiri"},  // a plain prefix
      {"/home/player/.local/bin", "/home/player/.local/share/kurogiri"},
      {"/opt/kurogiri/bin/", "/opt/kurogiri/share/kurogiri"},
      {"/srv/games-old/bin", "/srv/games-old/share/kurogiri"},  // "games" only as the folder's own name
      {"/srv/gamesx", "/srv/share/kurogiri"},
  };
  for (const Case& c : cases) EXPECT_EQ(InstallLayout::dataFolder(c.programDir), c.dataFolder) << c.programDir;
}

TEST(InstallLayout, AssetFoldersLookBesideTheProgramInItsLayout) {
  EXPECT_EQ(GameHost::assetFolders("", "/d", "/usr/games"),
            (std::vector<std::string>{"/d/assets", "/usr/games/assets", "/usr/share/games/kurogiri/assets"}));
  EXPECT_EQ(GameHost::assetFolders("", "", "/p/bin"),
            (std::vector<std::string>{"/p/bin/assets", "/p/share/kurogiri/assets"}));
  // An assets folder given on the command line is the only one searched.
  EXPECT_EQ(GameHost::assetFolders("/mine", "/d", "/usr/games"), (std::vector<std::string>{"/mine"}));
}
