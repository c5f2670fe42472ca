; An ill-typed string term is refused with the complaint of its type rule.
; EXPECT: (error "Parse Error: type_error_concat.smt2:9.22: expecting comparable terms in concat")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic ALL)
(declare-const x String)
(declare-const s (Seq Int))
(declare-const i Int)
(simplify (str.++ x s))
