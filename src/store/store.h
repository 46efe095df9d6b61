// The module store of one process: every engine record, constructed in layer order.
#pragma once

#include <string_view>

#include "platform/host_files.h"
#include "platform/print_spool.h"
#include "platform/ui_services.h"
#include "store/config/bible_ctl.h"
#include "store/config/configuration.h"
#include "store/config/startup.h"
#include "store/core/search_range.h"
#include "store/io/iolib.h"
#include "store/lists/note_sets.h"
#include "store/lists/verse_lists.h"
#include "store/messages/message_catalog.h"
#include "store/refs/references.h"
#include "store/render/paragraph_map.h"
#include "store/render/replacements.h"
#include "store/render/verse_renderer.h"
#include "store/resources/link_parser.h"
#include "store/resources/resource_store.h"
#include "store/search/search_engine.h"
#include "store/text/module_reader.h"
#include "store/text/verse_decoder.h"
#include "store/versions/version_registry.h"

namespace versara {

class Store {
 public:
  Store(HostFiles& host, UiServices& ui, PrintSpool& spool);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Reads the configuration (the command's words, then Bible.Win), the paragraph map, and
  // resets the current reference, the search range and the replacement table. 0 or 100.
  int StartEngine(std::string_view command);
  // Loads the message file of the configured language from the home directory and takes
  // the words the store needs from it (the range words). Returns the catalogue's status.
  int LoadMessageFile();

  HostFiles& host;
  UiServices& ui;
  IoLib io;
  Configuration config;
  BibleCtl bible_ctl;
  Startup startup;
  SearchRange search_range;
  VersionRegistry versions;
  References refs;
  ModuleReader reader;
  VerseDecoder decoder;
  Replacements replacements;
  ParagraphMap paragraphs;
  VerseRenderer renderer;
  SearchEngine search;
  MessageCatalog messages;
  ResourceStore resources;
  LinkParser links;
  VerseLists lists;
  NoteSets note_sets;
};

}  // namespace versara
