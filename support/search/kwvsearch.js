// KinWeave search page: finds people in the list that kwvsearchdata.js assigns to
// kwvSearchData and shows the matches as the visitor types. Result rows are built from
// text nodes only, so no name can become markup. ASCII only: the file is read in the
// page's character set.
//
// kwvSearchData = [extension, [places...], [name, born, died, place, family, tree, page,
// cell, name, ...]]: eight values per person in index order; 0 stands for "none" in every
// field, and a place is its position in the places list (0 is the empty place).
(function () {
  "use strict";
  var STRIDE = 8;
  var MOST = 200;
  // Letters that keep no mark to drop: the visitor types their plain forms.
  var PLAIN = {
    "\u00f8": "o", "\u00e6": "ae", "\u0153": "oe", "\u00df": "ss", "\u0142": "l",
    "\u0111": "d", "\u00f0": "d", "\u00fe": "th", "\u0131": "i", "\u0127": "h",
    "\u0167": "t", "\u014b": "n", "\u0138": "k"
  };
  var PLAIN_LETTERS = /[\u00f8\u00e6\u0153\u00df\u0142\u0111\u00f0\u00fe\u0131\u0127\u0167\u014b\u0138]/g;
  var MARKS = /[\u0300-\u036f]/g;

  function fold(text) {
    return String(text).toLowerCase().normalize("NFD").replace(MARKS, "")
      .replace(PLAIN_LETTERS, function (c) { return PLAIN[c]; });
  }

  function shown(value) {
    return value === 0 ? "" : String(value).trim();
  }

  function lifeYears(born, died) {
    if (born && died) return born + " \u2013 " + died;
    if (born) return "b. " + born;
    return died ? "d. " + died : "";
  }

  function element(name, text) {
    var node = document.createElement(name);
    if (text) node.appendChild(document.createTextNode(text));
    return node;
  }

  function link(address, text) {
    var a = element("a", text);
    a.setAttribute("href", address);
    return a;
  }

  function start() {
    var data = window.kwvSearchData;
    var box = document.getElementById("kwvq");
    var count = document.getElementById("kwvcount");
    var rows = document.getElementById("kwvrows");
    var form = document.getElementById("kwvform");
    var noScript = document.getElementById("kwvnoscript");
    if (!box || !count || !rows || !form) return;
    if (noScript) noScript.hidden = true;
    if (!Array.isArray(data) || data.length !== 3) {
      count.textContent = "The list of names (kwvsearchdata.js) is missing.";
      return;
    }
    var ext = String(data[0]);
    var places = data[1];
    var people = data[2];
    var total = Math.floor(people.length / STRIDE);
    var foldedPlaces = places.map(fold);
    var haystacks = new Array(total);
    // Joined, not concatenated: the engine keeps each as one flat string, so the first
    // search does not have to flatten 30,000 of them.
    for (var i = 0; i < total; i++) {
      var at = i * STRIDE;
      haystacks[i] = [fold(people[at]), shown(people[at + 1]), shown(people[at + 2]),
        foldedPlaces[people[at + 3]] || ""].join(" ");
    }

    // The people whose text holds every word. A query that only adds to the one before
    // (typing on) looks among that one's matches alone.
    var lastQuery = null;
    var lastMatches = null;
    function matches(words) {
      var query = words.join(" ");
      var pool = lastQuery !== null && query.indexOf(lastQuery) === 0 ? lastMatches : null;
      var size = pool ? pool.length : total;
      var found = [];
      for (var k = 0; k < size; k++) {
        var i = pool ? pool[k] : k;
        var hay = haystacks[i];
        var w = 0;
        while (w < words.length && hay.indexOf(words[w]) !== -1) w++;
        if (w === words.length) found.push(i);
      }
      lastQuery = query;
      lastMatches = found;
      return found;
    }

    function familyAddress(family) {
      var k = family % 5;
      return "gp" + (family - k) + ext + "#head" + k;
    }

    function treeAddress(tree, page, cell) {
      return (tree === 1 ? "tp" : "t" + tree + "p") + page + ext + "#ahn" + cell + "treeanchor";
    }

    function row(i) {
      var at = i * STRIDE;
      var tr = document.createElement("tr");
      var name = element("td");
      var family = people[at + 4];
      name.appendChild(family ? link(familyAddress(family), String(people[at]))
                              : document.createTextNode(String(people[at])));
      var born = shown(people[at + 1]);
      var died = shown(people[at + 2]);
      tr.appendChild(name);
      tr.appendChild(element("td", lifeYears(born, died)));
      tr.appendChild(element("td", String(places[people[at + 3]] || "")));
      var tree = element("td");
      if (people[at + 5]) {
        tree.appendChild(link(treeAddress(people[at + 5], people[at + 6], people[at + 7]),
                              "Tree"));
      }
      tr.appendChild(tree);
      return tr;
    }

    function search() {
      var words = fold(box.value).split(/\s+/).filter(Boolean);
      rows.textContent = "";
      if (words.length === 0) {
        count.textContent = "Type a name, part of a name or a year.";
        return;
      }
      var hits = matches(words);
      var found = hits.length;
      var list = document.createDocumentFragment();
      for (var k = 0; k < found && k < MOST; k++) list.appendChild(row(hits[k]));
      rows.appendChild(list);
      if (found === 0) {
        count.textContent = "Nobody matches.";
      } else if (found <= MOST) {
        count.textContent = found === 1 ? "1 person matches." : found + " people match.";
      } else {
        count.textContent = "The first " + MOST + " of " + found + " people who match; " +
          (found - MOST) + " more match: type more to narrow the list.";
      }
    }

    matches([""]);  // everyone: the first keystroke finds the engine warmed up
    box.addEventListener("input", search);
    form.addEventListener("submit", function (event) { event.preventDefault(); search(); });
    search();
  }

  start();
}());
