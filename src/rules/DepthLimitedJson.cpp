/*
 * Builds a JSON value from the events of nlohmann's SAX parser while counting how deep it is.
 * Builder places each value in the innermost open container; once a container lies past the limit,
 * it only counts openings and closings until that container ends. Parse runs the builder and turns
 * every failure into `error`, and ParseObjectWith adds checks on the shape of the result.
 */
#include "rules/DepthLimitedJson.h"

#include <exception>
#include <vector>

namespace ms {

namespace {

using Json = nlohmann::json;

// Builds the value as nlohmann's parser reports it; containers past the limit are skipped to their end.
class Builder final : public nlohmann::json_sax<Json> {
public:
    Builder(DepthLimitedJson& out, size_t maxDepth, DepthLimitedJson::TooDeep beyond)
        : m_out(out), m_maxDepth(maxDepth), m_beyond(beyond) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool v) override { return Add(v); }
    bool number_integer(number_integer_t v) override { return Add(v); }
    bool number_unsigned(number_unsigned_t v) override { return Add(v); }
    bool number_float(number_float_t v, const string_t&) override { return Add(v); }
    bool string(string_t& v) override { return Add(std::move(v)); }
    bool binary(binary_t& v) override { return Add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        // The key waits here for the value event that follows it. Keys inside a skipped container
        // have no value to name.
        if (m_skipping == 0)
            m_key = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        m_out.error = e.what();
        return false;
    }

private:
    // Returns the address of the stored value, which Open keeps as the new innermost container.
    // The first value of the text becomes the root.
    Json* Place(Json&& v) {
        if (m_open.empty()) {
            m_out.value = std::move(v);
            return &m_out.value;
        }
        // Only the innermost open container grows, so pointers to the ones around it stay valid.
        Json& parent = *m_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        // A repeated key finds the existing slot, so the later value replaces the earlier one.
        Json& slot = parent[m_key];
        slot = std::move(v);
        return &slot;
    }
    bool Add(Json&& v) {
        if (m_skipping == 0)
            Place(std::move(v));
        return true;
    }
    // With a limit of 1, [[1,[2]],3] opens the outer list, puts null for the inner one and sets
    // the count to 1. [2] raises it to 2, the two closings bring it back to 0, and 3 is added:
    // [null,3].
    bool Open(Json&& container) {
        if (m_skipping > 0) {
            ++m_skipping;
        } else if (m_open.size() >= m_maxDepth) {
            if (m_beyond == DepthLimitedJson::TooDeep::ReadAsNull)
                Place(nullptr);
            m_out.tooDeep = true;
            m_skipping = 1;
        } else {
            m_open.push_back(Place(std::move(container)));
        }
        return true;
    }
    bool Close() {
        // A skipped container was never pushed, so `m_open` must stay as it is while its closings
        // are counted.
        if (m_skipping > 0)
            --m_skipping;
        else if (!m_open.empty())
            m_open.pop_back();
        return true;
    }

    DepthLimitedJson& m_out;
    size_t m_maxDepth;
    DepthLimitedJson::TooDeep m_beyond;
    // The open containers from the outermost in, as pointers into `m_out.value`.
    std::vector<Json*> m_open;
    std::string m_key;
    // How many containers are open from the skipped one inwards; 0 while values are being placed.
    size_t m_skipping = 0;
};

} // namespace

DepthLimitedJson DepthLimitedJson::Parse(std::string_view text, size_t maxDepth, TooDeep beyond) {
    DepthLimitedJson out;
    Builder builder(out, maxDepth, beyond);
    try {
        // Ok() looks at `error` alone, so a refusal that left no message is given one here.
        if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                             /*strict=*/true) &&
            out.error.empty())
            out.error = "not valid JSON";
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    // Drops whatever was built before the error, so a failed parse holds no partial value.
    if (!out.Ok())
        out.value = nullptr;
    return out;
}

std::optional<DepthLimitedJson> DepthLimitedJson::ParseObjectWith(std::string_view text, size_t maxDepth,
                                                                  const char* member,
                                                                  nlohmann::json::value_t type,
                                                                  const std::string& wrongMember,
                                                                  std::string* why) {
    // `why` may be null. The bare nullopt converts to the function's return type.
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    DepthLimitedJson parsed = Parse(text, maxDepth);
    if (!parsed.Ok())
        return fail("not JSON: " + parsed.error);
    if (!parsed.value.is_object())
        return fail("not a JSON object");
    auto it = parsed.value.find(member);
    // The type must match exactly: nlohmann reads 5 as number_unsigned, which is not
    // number_integer. A member nested past `maxDepth` has become null and fails here too.
    if (it == parsed.value.end() || it->type() != type)
        return fail(wrongMember);
    return parsed;
}

} // namespace ms
