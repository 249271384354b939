#pragma once
// Reading a table with pxlib, the independent reader of the format: other
// programs must be able to read what the data layer writes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
extern "C" {
#include <paradox.h>
}

// Calls `visit` with the values of each record in order, blob values read
// from `blobPath` when one is given; a failure to open the files or to read
// a record is a test failure.
inline void ReadWithPxlib(const std::string& path, const std::function<void(pxval_t** values)>& visit,
                          const std::string& blobPath = {}) {
  pxdoc_t* doc = PX_new();
  if (PX_open_file(doc, path.c_str()) < 0 || (!blobPath.empty() && PX_set_blob_file(doc, blobPath.c_str()) < 0)) {
    ADD_FAILURE() << "pxlib cannot open " << path << " " << blobPath;
    PX_close(doc);
    PX_delete(doc);
    return;
  }
  int fields = PX_get_num_fields(doc);
  for (int i = 0; i < PX_get_num_records(doc); ++i) {
    pxval_t** values = PX_retrieve_record(doc, i);
    EXPECT_NE(values, nullptr) << "pxlib cannot read record " << i << " of " << path;
    if (!values) break;
    visit(values);
    for (int f = 0; f < fields; ++f) {
      bool text = values[f]->type == pxfAlpha || (values[f]->type >= pxfMemoBLOb && values[f]->type <= pxfGraphic);
      if (text && !values[f]->isnull) doc->free(doc, values[f]->value.str.val);
      doc->free(doc, values[f]);
    }
    doc->free(doc, values);
  }
  PX_close(doc);
  PX_delete(doc);
}
