// Number arrays and the two failures every array access can end in.
#include "platform.h"

void fail_index_out_of_range() {
    record_error_code(9, "array index out of range");
    end_program();
}

void fail_no_storage() {
    record_error_code(7, "no storage for an array");
    end_program();
}

void create_number_array(NumberArray& a, float s1, float s2, float s3, float s4) { a.size_to(s1, s2, s3, s4); }

void create_number_array_from_list(NumberArray& a, float count, const float* numbers) {
    a.size_to(count);
    if (!numbers) return;
    for (int i = 0; i < a.count(); ++i) a(static_cast<float>(i)) = numbers[i];
}
