#pragma once

// Reads every value of a document with simdjson's On-Demand front end: the least a streaming
// decoder would pay before it fills a single record. Keys are taken in their raw form, without
// unescaping, as a decoder could look up StorCLI's plain keys; strings are unescaped and numbers
// parsed, as filling a record needs. Each string is also handed to a sink: one that ignores it
// builds nothing, one that keeps a copy pays what records owning their texts must.
//
// On-Demand's kernels are chosen when the program is compiled, not when it runs: a build for
// the generic x86-64 target (the plugin's) gets simdjson's scalar fallback.

#include <simdjson.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornalt::bench {

// What a walk does with each string besides counting its bytes: nothing, or keep a copy.
struct IgnoreStrings {
  void operator()(std::string_view) const {}
};
struct KeepStrings {
  std::vector<std::string>& kept;
  void operator()(std::string_view s) const { kept.emplace_back(s); }
};

template <class Sink>
simdjson::error_code walkOnDemand(simdjson::ondemand::value v, std::size_t& seen,
                                  const Sink& sink) {
  using simdjson::ondemand::json_type;
  json_type type;
  if (auto err = v.type().get(type)) return err;
  switch (type) {
    case json_type::object: {
      simdjson::ondemand::object obj;
      if (auto err = v.get_object().get(obj)) return err;
      for (auto field : obj) {
        if (field.error()) return field.error();
        simdjson::ondemand::field f = std::move(field).value_unsafe();
        seen += f.key().raw()[0] == 'D';
        if (auto err = walkOnDemand(f.value(), seen, sink)) return err;
      }
      return simdjson::SUCCESS;
    }
    case json_type::array: {
      simdjson::ondemand::array arr;
      if (auto err = v.get_array().get(arr)) return err;
      for (auto item : arr) {
        if (item.error()) return item.error();
        if (auto err = walkOnDemand(std::move(item).value_unsafe(), seen, sink)) return err;
      }
      return simdjson::SUCCESS;
    }
    case json_type::string: {
      std::string_view s;
      if (auto err = v.get_string().get(s)) return err;
      seen += s.size();
      sink(s);
      return simdjson::SUCCESS;
    }
    case json_type::number: {
      simdjson::ondemand::number n;
      if (auto err = v.get_number().get(n)) return err;
      seen += n.is_int64();
      return simdjson::SUCCESS;
    }
    case json_type::boolean: {
      bool b = false;
      if (auto err = v.get_bool().get(b)) return err;
      seen += b;
      return simdjson::SUCCESS;
    }
    case json_type::null: {
      bool null = false;
      return v.is_null().get(null);
    }
  }
  return simdjson::INCORRECT_TYPE;
}

// Walks the document held in padded bytes.
template <class Sink = IgnoreStrings>
simdjson::error_code walkDocument(simdjson::ondemand::parser& parser,
                                  simdjson::padded_string_view bytes, std::size_t& seen,
                                  const Sink& sink = {}) {
  simdjson::ondemand::document doc;
  if (auto err = parser.iterate(bytes).get(doc)) return err;
  simdjson::ondemand::value root;
  if (auto err = doc.get_value().get(root)) return err;
  return walkOnDemand(root, seen, sink);
}

}  // namespace vornalt::bench
