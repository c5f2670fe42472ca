; An ill-typed string term is refused with the complaint of its type rule.
; EXPECT: (error "Parse Error: type_error_substr.smt2:9.28: expecting an integer length term in substr")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic ALL)
(declare-const x String)
(declare-const s (Seq Int))
(declare-const i Int)
(simplify (str.substr x i x))
