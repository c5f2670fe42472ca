; Substrings, updates, index-of, replacements, prefixes and reversal, with
; constant positions at 2^32 - 1 and 2^32 compared exactly.
; EXPECT: "b"
; EXPECT: "bcd"
; EXPECT: "ef"
; EXPECT: ""
; EXPECT: "cdef"
; EXPECT: "cdef"
; EXPECT: ""
; EXPECT: (str.substr x 3 3)
; EXPECT: (str.substr x i (str.len x))
; EXPECT: "axyd"
; EXPECT: "abcd"
; EXPECT: "abcd"
; EXPECT: 4
; EXPECT: (- 1)
; EXPECT: (- 1)
; EXPECT: "axcb"
; EXPECT: (str.++ "a" y "c" z)
; EXPECT: "acac"
; EXPECT: true
; EXPECT: (str.++ (str.rev y) "ba" (str.rev x))
; EXPECT: 6
; EXPECT: (str.++ "a" x "c")
; EXPECT: 5
; EXPECT: (str.len x)
(set-logic QF_SLIA)
(declare-const x String)
(declare-const y String)
(declare-const z String)
(declare-const i Int)
(simplify (str.at "abc" 1))
(simplify (str.substr "abcdef" 1 3))
(simplify (str.substr "abcdef" 4 10))
(simplify (str.substr "abcdef" 4294967296 1))
(simplify (str.substr "abcdef" 2 4294967295))
(simplify (str.substr "abcdef" 2 4294967296))
(simplify (str.substr "abcdef" 4294967295 1))
(simplify (str.substr (str.substr x 1 5) 2 3))
(simplify (str.substr x i (+ (str.len x) 1)))
(simplify (str.update "abcd" 1 "xy"))
(simplify (str.update "abcd" 4294967296 "x"))
(simplify (str.update "abcd" 4294967295 "x"))
(simplify (str.indexof "abcabc" "bc" 2))
(simplify (str.indexof "abcabc" "bc" 4294967296))
(simplify (str.indexof "abcabc" "bc" 4294967295))
(simplify (str.replace "abcb" "b" "x"))
(simplify (str.replace (str.++ "abc" z) "b" y))
(simplify (str.replace_all "abab" "b" "c"))
(simplify (str.prefixof "ab" "abc"))
(simplify (str.rev (str.++ x "ab" y)))
(simplify (seq.nth (seq.++ (seq.unit 5) (seq.unit 6)) 1))
(simplify (str.replace_re "abc" (str.to_re "b") x))
(simplify (str.indexof_re "abcabc" (str.to_re "c") 3))
(simplify (str.len (str.substr x 0 (str.len x))))
