/*
 * Holds the help texts, each function giving a list of plain-text paragraphs of the kind
 * HelpDialog shows. Texts that name the program folder take it as an argument and put it in place
 * of %1. The texts describe rules kept elsewhere, such as root names, background words and
 * privacy, so a change to those rules needs the matching paragraph changed here by hand.
 */
#include "gui/help_texts.h"

namespace kinweave {

QStringList BannerHomeHelp(const QString& programFolder) {
  return {
      QStringLiteral("Banner: the text typed here heads the index pages. The name of a JPG "
                     "or GIF file in the program folder (%1) shows that picture instead. "
                     "Entries are not case-sensitive.")
          .arg(programFolder),
      QStringLiteral("Email address: becomes a mailto link at the bottom of the index and "
                     "group pages. Type the bare address, such as name@example.org."),
      QStringLiteral("Home page: becomes a link back to your own web site at the bottom of "
                     "the index and group pages. It must begin with http: or https:, or be "
                     "a relative address."),
      QStringLiteral("To link to the family tree from your home page, link to kwvindex.htm "
                     "(the master index) and tp1.htm (the first page of tree 1), or "
                     "t2p1.htm, t3p1.htm and t4p1.htm for trees 2 to 4. With .html file "
                     "extensions checked, the pages end in .html instead."),
      QStringLiteral("The three boxes are kept in the page templates and come back at the "
                     "next start."),
  };
}

QStringList BackgroundHelp(const QString& programFolder) {
  return {
      QStringLiteral("Each background box takes one of these names, in any letter case:"),
      QStringLiteral("kinweave (the default tan textured background), blue, brown, goldenrod, "
                     "green, grey, olive, plum, silver, tan, thistle, wheat, white"),
      QStringLiteral("or the name of a JPG or GIF file in the program folder (%1), which is "
                     "then used as the background picture.")
          .arg(programFolder),
      QStringLiteral("Index background colours the surname index pages, Group background the "
                     "family group pages, Tree background the pedigree tree pages. A picture "
                     "file that is missing gives the default background picture; any other "
                     "word gives a plain tan colour."),
      QStringLiteral("The tree pages can also use one of five background pictures chosen in "
                     "the Tree background, Tree style, Tree root options window."),
  };
}

QStringList RootEntryHelp() {
  return {
      QStringLiteral("The root of a pedigree tree is the person whose ancestors the tree "
                     "shows. Choose the person by first, middle and last name, spelled as "
                     "the surname index lists them; letter case does not matter."),
      QStringLiteral("Only the first middle name counts. One or more fields may be left "
                     "blank: with all three empty, tree 1 starts from the latest-born "
                     "person of the file."),
      QStringLiteral("To tell apart people of the same name, type the birth year in "
                     "parentheses directly after the last name, for example Smith(1867)."),
      QStringLiteral("When nobody matches the name, that tree is not generated. Typing none "
                     "as the first name of tree 1 makes a site without tree pages."),
  };
}

QStringList PhotoEntryHelp(const QString& programFolder) {
  return {
      QStringLiteral("Type one line for each person who has photos, and press Enter at the "
                     "end of every line, the last one too: a line not ended by Enter is not "
                     "read. Up to 100 lines."),
      QStringLiteral("A line holds the first name, one middle name, the surname between "
                     "slashes, the birth year in parentheses if needed, an equals sign and "
                     "up to five image names separated by commas:"),
      QStringLiteral("John Henry /Smith/ (1867) = johnsmith.jpg, $johnyoung.jpg"),
      QStringLiteral("Write the names as the surname index shows them; the birth year tells "
                     "apart people of the same name. A line without an equals sign is "
                     "ignored."),
      QStringLiteral("The images are JPG or GIF files in the program folder (%1); their "
                     "names use letters, digits, dot, dash, underscore and $. A $ in front "
                     "of a name marks the picture shown as a thumbnail on the family group "
                     "and Compact tree pages.")
          .arg(programFolder),
      QStringLiteral("Save current photo links keeps the list in Kwvphoto.txt; Recall saved "
                     "photo links brings it back at a later start."),
  };
}

QStringList PrivacyDescription() {
  // The numbers are part of each string, so adding or removing a paragraph means renumbering the
  // ones after it by hand.
  return {
      QStringLiteral("1. Enable privacy options turns privacy on; nothing below has an "
                     "effect without it."),
      QStringLiteral("2. A person counts as living when no death, burial or cremation is "
                     "recorded and the birth year is the year typed in the box or later."),
      QStringLiteral("3. With the birth year box empty, every person without a recorded "
                     "death, burial or cremation counts as living."),
      QStringLiteral("4. A missing birth year is estimated from the christening, the "
                     "marriage, the eldest child or a parent."),
      QStringLiteral("5. The birth and marriage dates of living people are replaced by "
                     "\"Private\" (also when no choice is made) or \"Living\", or left "
                     "blank, as chosen; their birth places are left out."),
      QStringLiteral("6. Replace first and middle name with initials shortens the given "
                     "names of living people, as in J H Smith."),
      QStringLiteral("7. The notes and sources of living people are never published."),
      QStringLiteral("8. People who must be treated as living whatever their dates can be "
                     "listed by name: type the first name, middle name and surname and "
                     "click ENTER for each, up to 50 people. Letter case does not matter; "
                     "a field left blank matches only a person without that part of the "
                     "name."),
  };
}

}  // namespace kinweave
