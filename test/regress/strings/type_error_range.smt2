; An ill-typed string term is refused with the complaint of its type rule.
; EXPECT: (error "Parse Error: type_error_range.smt2:9.24: expecting a string term in regexp range")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic ALL)
(declare-const x String)
(declare-const s (Seq Int))
(declare-const i Int)
(simplify (re.range x s))
