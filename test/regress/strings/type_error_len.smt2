; An ill-typed string term is refused with the complaint of its type rule.
; EXPECT: (error "Parse Error: type_error_len.smt2:9.21: expecting a string-like term in argument of str.len")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic ALL)
(declare-const x String)
(declare-const s (Seq Int))
(declare-const i Int)
(simplify (str.len i))
