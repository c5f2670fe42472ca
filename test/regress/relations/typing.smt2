; Relation terms are typed: a join of joinable relations, a product, a
; transposition; joining two unary relations is rejected.
; EXPECT: (rel.join R S)
; EXPECT: (rel.product R S)
; EXPECT: (rel.transpose R)
; EXPECT: (error "Parse Error: typing.smt2:16.24: Join operates on two unary relations")
; EXIT: 2
; COMMAND-LINE: {name}
(set-logic ALL)
(declare-const R (Relation Int Int))
(declare-const S (Relation Int Bool))
(declare-const U (Relation Int))
(simplify (rel.join R S))
(simplify (rel.product R S))
(simplify (rel.transpose R))
(simplify (rel.join U U))
